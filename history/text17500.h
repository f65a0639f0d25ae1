#pragma once

#include "history/drawnotice.h"

#include <QByteArrayView>
#include <QStringView>
#include <QUrl>

// 17500's whole-history text file, a fallback source of draws: its address
// and its reading. Plain data in and out; the request itself is the
// caller's.
//
//     GET <site>/ssq_asc.txt
//
// answers ASCII text, one draw a line, oldest first, the fields apart by
// spaces:
//
//     issue date r1 … r6 blue d1 … d6 sales pool n1 a1 … n6 a6 [n7 a7]
//
// the reds ascending and again in the drawn order (not read), then the
// winners and the amount of each tier: 29 fields, 31 since the seventh
// tier came. Some 3,500 lines, half a megabyte.
namespace ssq {

inline constexpr QStringView kText17500Site = u"https://data.17500.cn";
inline constexpr QStringView kText17500Path = u"/ssq_asc.txt";
inline constexpr QStringView kText17500Name = u"17500";

// The file's address. `site` is the scheme and host
// ("https://data.17500.cn"), without a path.
QUrl text17500Url(const QUrl &site);

// Reads the file. Lines end in LF or CRLF, the last maybe in none; blank
// lines are passed over. An HTML page, an empty file, or one draw that
// cannot be (as readDrawNotice's rules have it) gives a reason. The prize
// fields are read leniently (draws/announcedfigure.h); those a line lacks
// stay unknown, and fields after the 31st are not read.
DrawNotice readText17500(QByteArrayView body, QStringView contentType);

} // namespace ssq

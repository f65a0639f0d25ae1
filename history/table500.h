#pragma once

#include "history/drawnotice.h"

#include <QByteArrayView>
#include <QStringView>
#include <QUrl>

// 500彩票网's history table, a fallback source of draws: the addresses that
// ask it for draws and the reading of its page. Plain data in and out; the
// request itself is the caller's.
//
//     GET <site>/ssq/history/newinc/history.php?start=26001&end=26010
//     GET <site>/ssq/history/newinc/history.php?limit=30
//
// answers an HTML page whose <tbody id="tdata"> holds one row per draw,
// newest first: a comment, the issue in five digits ("26010"), six reds,
// the blue, the 快乐星期天 cell (not read), the pool, 一等奖's winners and
// amount, 二等奖's winners and amount, the sales and the date. Pages have
// come in GB2312 and in UTF-8.
namespace ssq {

inline constexpr QStringView kTable500Site = u"https://datachart.500.com";
inline constexpr QStringView kTable500Path = u"/ssq/history/newinc/history.php";
inline constexpr QStringView kTable500Name = u"500彩票网";

// The address of the draws from `firstIssue` to `lastIssue` (seven digits,
// 2026010; the site takes them in five), both included. `site` is the
// scheme and host ("https://datachart.500.com"), without a path.
QUrl table500RangeUrl(const QUrl &site, int firstIssue, int lastIssue);

// The address of the newest `count` draws.
QUrl table500NewestUrl(const QUrl &site, int count);

// Reads one page of the table, decoded by the charset its answer declares
// (history/htmlpage.h). A page without the table (a browser check, an error
// page) gives a reason; so does one draw that cannot be, as
// readDrawNotice's rules have it. The prize cells are read leniently
// (draws/announcedfigure.h); the 三等奖 to 七等奖 figures, which the table
// does not show, stay unknown.
DrawNotice readTable500(QByteArrayView body, QStringView contentType);

} // namespace ssq

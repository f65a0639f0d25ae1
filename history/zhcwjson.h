#pragma once

#include "history/drawnotice.h"

#include <QByteArrayView>
#include <QStringView>
#include <QUrl>

// 中彩网's draw list, a fallback source of draws: the address that asks it
// for the newest draws and the reading of its JSON answer. Plain data in
// and out; the request itself is the caller's.
//
//     GET <site>/port/client_json.php?transactionType=10001001&lotteryId=1&issueCount=30&…
//
// answers {"resCode":"000000","message":…,"data":[…]} with the draws newest
// first, each with its issue ("2026010"), openTime ("2026-01-25"),
// frontWinningNum ("04 10 11 12 13 24"), backWinningNum ("12"), saleMoney,
// prizePoolMoney and winnerDetails, one per tier (awardEtc "1"–"7") with
// baseBetWinner's awardNum and awardMoney. Every value is a string, empty
// where it is missing. Asked with callback=NAME, it wraps the same answer
// as NAME(…).
namespace ssq {

inline constexpr QStringView kZhcwSite = u"https://jc.zhcw.com";
inline constexpr QStringView kZhcwPath = u"/port/client_json.php";
inline constexpr QStringView kZhcwName = u"中彩网";

// The address of the newest `count` draws, all on one page. `site` is the
// scheme and host ("https://jc.zhcw.com"), without a path.
QUrl zhcwJsonUrl(const QUrl &site, int count);

// Reads one answer, plain JSON or wrapped as NAME(…) (a ";" and spaces
// after it allowed). A resCode other than "000000", an HTML page or a
// malformed answer gives a reason; so does one draw that cannot be, as
// readDrawNotice's rules have it. Prize figures are read leniently
// (draws/announcedfigure.h).
DrawNotice readZhcwJson(QByteArrayView body, QStringView contentType);

} // namespace ssq

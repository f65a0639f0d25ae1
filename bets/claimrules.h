#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

#include "draws/publicholidays.h"

// What a winner must know after the draw: by when the prize must be claimed,
// and what a large prize pays after tax.
//
// A prize is claimed within 60 days from the draw, the draw's day counting
// as the first; when the last day is a public holiday, the period runs to
// the first working day after it. Unclaimed prizes are forfeited. A single
// bet's prize above 10,000 元 pays 20% income tax (偶然所得) on the whole
// amount; 10,000 元 or less pays none.
namespace ssq {

inline constexpr int kClaimDays = 60;
inline constexpr qint64 kTaxFreePrize = 10'000;

// The working days come from the public holidays' table
// (draws/publicholidays.h).

struct ClaimDeadline {
    QDate lastDay;
    // Set when the 60th day was a public holiday and the period runs on.
    bool extended = false;
};

ClaimDeadline claimDeadline(const QDate &drawDate);

// "兑奖截止 2027-02-12，还有 58 天（以兑奖地公告为准）", "兑奖截止 今天（…）",
// or "已过兑奖期" once `today` (China time) is after the last day.
QString claimDeadlineText(const QDate &drawDate, const QDate &today);

// What one winning bet of `prize` 元 is paid after tax, in fen (分), so
// that 20% of any whole amount is exact.
qint64 afterTaxFen(qint64 prize);

// "税后 146,164 元" for `bets` bets of `prize` 元 each, taxed bet by bet (a
// ticket played 5 倍 is five bets, each below or above the line on its own);
// empty when the prize pays no tax.
QString afterTaxText(qint64 prize, qint64 bets);

} // namespace ssq

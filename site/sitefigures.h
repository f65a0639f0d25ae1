#pragma once

#include "sitehistory.h"

#include <QList>
#include <QString>
#include <QStringList>

// A draw's prize figures, made up by one fixed recipe from its issue, so that
// every source the stand-in site plays tells the same story about a draw
// (the fallbacks' deliberate slips aside, sitefallbacks.h). Plausible and
// always the same; none of it is a real draw's.
//
//   - Tiers 3–6 pay 3000/200/10/5 yuan; tiers 1 and 2 an amount drawn from
//     the issue. Draws of 2026 on have a seventh tier of 5 yuan.
//   - Promotions: in 2013–2015, a draw whose number within the year ends in
//     0 adds 250,000 yuan to each first prize (加奖), one ending in 5 adds
//     2,000,000 yuan (派奖). The first prize's amount includes the addition.
//   - The reds in the order they were drawn: a fixed shuffle of the six.
namespace ssq::site {

// A fixed scramble of a number, so that every draw has its own figures.
quint32 scramble(quint32 value, quint32 salt);

enum class Promotion { None, Added, Jackpot }; // 加奖, 派奖

struct TierFigures {
    qint64 winners = 0;
    qint64 amount = 0; // yuan per winning bet
};

struct DrawFigures {
    qint64 sales = 0;
    qint64 pool = 0;
    QList<TierFigures> tiers; // tiers 1–6, and a seventh from 2026 on
    Promotion promotion = Promotion::None;
    qint64 promotionAmount = 0; // per first prize, included in tiers[0].amount
    QStringList drawnOrder; // the six reds as drawn
};

inline constexpr int seventhTierYear = 2026;

// The number of a draw within its year: 96 for "2026096".
int numberInYear(const Draw &draw);

DrawFigures drawFigures(const Draw &draw);

// How the official notice writes the first prize: "5250000（含加奖250000）",
// or the bare amount without a promotion.
QString firstPrizeText(const DrawFigures &figures);

} // namespace ssq::site

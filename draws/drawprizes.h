#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

// What a draw paid, as the lottery announced it: its sales, the pool left
// after it, and for each tier the winning bets and what each was paid.
// Plain data; the draw-notice reader fills it, the prize file keeps it, and
// the settlement of tickets reads the floating tiers' amounts from it.
namespace ssq {

// The tiers of 双色球, 一等奖 to the seventh.
inline constexpr int kPrizeTiers = 7;

// One tier of one draw; unknown where the announcement left it empty.
struct DrawPrizeTier {
    std::optional<qint64> winners;
    std::optional<qint64> amount; // yuan per winning bet
    // A promotion (派奖) that the announcement gives apart from the amount:
    // its winning bets and the yuan each gets on top of `amount`.
    std::optional<qint64> extraWinners {};
    std::optional<qint64> extraAmount {};
    // What the announcement wrote beside the amount ("含加奖 250,000 元"),
    // or why a figure of the tier could not be read.
    QString note {};

    friend bool operator==(const DrawPrizeTier &, const DrawPrizeTier &) = default;
};

// The prize data of one draw, in yuan.
struct DrawPrizes {
    int issue = 0; // 2026096
    std::optional<qint64> sales;
    std::optional<qint64> pool;
    std::array<DrawPrizeTier, kPrizeTiers> tiers; // [0] is 一等奖
    // Empty when the lottery's own notices gave these figures. Else the
    // other sources that gave the draw ("500彩票网"), and agree on what is
    // kept of its figures: a draw only one of them gave is not confirmed
    // yet, and its amounts price no ticket.
    QStringList reportedBy {};

    bool isConfirmed() const { return reportedBy.isEmpty() || reportedBy.size() >= 2; }

    friend bool operator==(const DrawPrizes &, const DrawPrizes &) = default;
};

} // namespace ssq

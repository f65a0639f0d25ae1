#pragma once

#include "draws/rednumbers.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// A bet and a draw as numbers: six reds as a set, one blue.
namespace ssq {

inline constexpr int kLowestBlue = 1;
inline constexpr int kHighestBlue = 16;
inline constexpr int kRedsPerBet = 6;

struct BetNumbers {
    RedSet reds = 0;
    int blue = 0;

    friend bool operator==(const BetNumbers &, const BetNumbers &) = default;
};

// "01 04 16 22 26 31+04": the reds ascending, "+", the blue.
QString betText(const BetNumbers &bet);

// The bet that the seven ball texts show ("01".."33" six times, all
// different, in any order; "01".."16"), or nothing when they do not form one.
std::optional<BetNumbers> betFromTexts(const QStringList &redTexts, QStringView blueText);

// The value of a blue text, or 0 when the text is not "01" to "16".
int blueValue(QStringView text);

} // namespace ssq

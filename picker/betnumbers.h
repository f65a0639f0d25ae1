#pragma once

#include "picker/rednumbers.h"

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

// One line of the history list read as a draw.
struct DrawRecord {
    QString issue; // seven digits: "2026096"
    QString date; // "2026-08-20"
    BetNumbers numbers;
};

// "01 04 16 22 26 31+04": the reds ascending, "+", the blue.
QString betText(const BetNumbers &bet);

// The bet that the seven ball texts show ("01".."33" six times, all
// different, in any order; "01".."16"), or nothing when they do not form one.
std::optional<BetNumbers> betFromTexts(const QStringList &redTexts, QStringView blueText);

// The value of a blue text, or 0 when the text is not "01" to "16".
int blueValue(QStringView text);

// The numbers of a history line in the draw-record form with six different
// reds 01..33 and a blue 01..16; nothing for any other line. Allocates nothing.
std::optional<BetNumbers> drawNumbersOf(const QString &line);

// The draw of a history line in the draw-record form with six different reds
// 01..33 and a blue 01..16; nothing for any other line.
std::optional<DrawRecord> drawFromRecord(const QString &line);

} // namespace ssq

#pragma once

#include "draws/betnumbers.h"

#include <QDate>
#include <QString>
#include <QStringView>

// A draw read out of one line of text, whatever its layout:
//
//     2026096:2026-08-20…01 04 16 22 26 31+04
//     2026096,2026-08-20 21:15,01,04,16,22,26,31,04,380012345,…
//     26096 2026/8/20(四) 01 04 16 22 26 31 + 04
//     2026096 01 04 16 22 26 31 04
//
// an issue of 7 digits (year and number) or 5 (the year less its century),
// an optional date (2026-08-20, 2026/8/20, 2026年8月20日, 20260820), six reds
// and a blue. Words are split by draws/numberwords.h: a time of day is never
// read as a ball, a weekday in brackets holds no digit, and the columns
// after the blue (drawing order, sales, prizes) are not read. The one reader
// of a draw typed or brought in by the user.
namespace ssq {

struct DrawText {
    enum class Kind {
        Blank, // nothing but spaces
        NotDraw, // text that names no issue: a header, a note
        Bad, // an issue, but no draw that can be: `reason` says why
        Draw,
    };
    Kind kind = Kind::Blank;
    QString reason; // "红球重复"
    int issue = 0; // 2026096
    QDate date; // null when the line gives none
    // Two lines give the same draw when these are equal, whatever order they
    // list the reds in.
    BetNumbers numbers;
};

// Reads one line; the issue's year must lie between the first draw year
// and `lastYear`, its date (when given) must be a real day of that year.
// Allocates nothing for a line that reads well.
DrawText readDrawText(QStringView line, int lastYear);

// The history file's line for a draw: "2026096:2026-08-20…01 04 16 22 26 31+04".
QString drawRecordText(int issue, const QDate &date, const BetNumbers &numbers);

} // namespace ssq

#pragma once

#include <QString>
#include <QStringView>

#include <bit>
#include <cstdint>

// Red numbers as bit sets. The picker works on sets internally: a candidate
// held as a set is always in ascending order, duplicates cannot arise, and the
// digit filters become bit counts.
namespace ssq {

// Bit n (1 to 33) stands for red number n; bit 0 and bits above 33 are unused.
using RedSet = std::uint64_t;

inline constexpr int kLowestRed = 1;
inline constexpr int kHighestRed = 33;

constexpr RedSet redBit(int number)
{
    return RedSet(1) << number;
}

constexpr int redCount(RedSet set)
{
    return std::popcount(set);
}

// The number text of a red number: two digits, "07".
QString numberText(int number);

// The value of a number text, or 0 when the text is not "01" to "33".
int numberValue(QStringView text);

// The red numbers whose number texts occur somewhere in the text as
// substrings. This is the same as asking text.contains(numberText(n)) for
// every n, in one pass; it holds for any text, not only for red texts.
RedSet numbersInText(QStringView text);

// The red text of a set: its number texts ascending, joined by single
// spaces ("03 09 14 20 27 31" for a set of six).
QString redText(RedSet set);

} // namespace ssq

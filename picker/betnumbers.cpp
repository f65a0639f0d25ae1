#include "picker/betnumbers.h"

#include "history/historyfile.h"

namespace ssq {

QString betText(const BetNumbers &bet)
{
    return redText(bet.reds) + u'+' + numberText(bet.blue);
}

int blueValue(QStringView text)
{
    const int value = numberValue(text);
    return value <= kHighestBlue ? value : 0;
}

std::optional<BetNumbers> betFromTexts(const QStringList &redTexts, QStringView blueText)
{
    if (redTexts.size() != kRedsPerBet)
        return std::nullopt;
    BetNumbers bet;
    for (const QString &text : redTexts) {
        const int value = numberValue(text);
        if (value == 0)
            return std::nullopt;
        bet.reds |= redBit(value);
    }
    bet.blue = blueValue(blueText);
    if (redCount(bet.reds) != kRedsPerBet || bet.blue == 0)
        return std::nullopt;
    return bet;
}

std::optional<BetNumbers> drawNumbersOf(const QString &line)
{
    // 2026096:2026-08-20…01 04 16 22 26 31+04
    if (!isDrawRecord(line))
        return std::nullopt;
    const QStringView v(line);
    BetNumbers numbers;
    // The red field is six two-digit texts joined by spaces, so a set of six
    // means six different numbers in range: digits never pair up across a
    // space.
    numbers.reds = numbersInText(v.sliced(19, 17));
    numbers.blue = blueValue(v.sliced(37, 2));
    if (redCount(numbers.reds) != kRedsPerBet || numbers.blue == 0)
        return std::nullopt;
    return numbers;
}

std::optional<DrawRecord> drawFromRecord(const QString &line)
{
    const std::optional<BetNumbers> numbers = drawNumbersOf(line);
    if (!numbers)
        return std::nullopt;
    return DrawRecord { line.first(7), line.sliced(8, 10), *numbers };
}

} // namespace ssq

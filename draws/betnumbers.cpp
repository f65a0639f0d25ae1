#include "draws/betnumbers.h"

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

} // namespace ssq

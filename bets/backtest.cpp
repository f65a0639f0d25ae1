#include "bets/backtest.h"

#include "draws/drawline.h"

namespace ssq {

Backtest backtestBet(const BetNumbers &bet, const QStringList &history)
{
    Backtest result;
    for (const QString &line : history) {
        const std::optional<BetNumbers> draw = drawNumbersOf(line);
        if (!draw)
            continue;
        ++result.drawCount;
        const int tier = matchBet(bet, *draw).tier;
        ++result.tierCounts[tier];
        if (tier != kNoPrize && tier <= kListedTier)
            result.listedWins.append(BacktestWin {
                drawline::issueField(line).toString(), drawline::dateField(line).toString(), tier });
    }
    return result;
}

} // namespace ssq

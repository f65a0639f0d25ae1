#include "picker/backtest.h"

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
            result.listedWins.append(BacktestWin { line.first(7), line.sliced(8, 10), tier });
    }
    return result;
}

} // namespace ssq

#include "bets/ticketbacktest.h"

#include "draws/drawline.h"

using namespace Qt::StringLiterals;

namespace ssq {

TicketBacktest backtestTicket(const Ticket &ticket, const QStringList &history)
{
    TicketBacktest result;
    for (const QString &line : history) {
        const std::optional<BetNumbers> draw = drawNumbersOf(line);
        if (!draw)
            continue;
        ++result.drawCount;
        const Settlement settled = settleTicket(ticket, *draw);
        for (int tier = 0; tier <= kTierCount; ++tier)
            result.betsWon[tier] += settled.wins[tier];
        result.fixedYuan += settled.fixedYuan;
        if (settled.bestTier() != kNoPrize)
            ++result.drawsWon;
    }
    return result;
}

QStringList ticketBacktestLines(const TicketBacktest &backtest)
{
    QStringList lines;
    for (int tier = 1; tier <= kTierCount; ++tier)
        lines.append(u"%1 %2 注"_s.arg(tierName(tier)).arg(backtest.betsWon[tier]));
    return lines;
}

} // namespace ssq

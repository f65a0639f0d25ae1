#include "bets/newsoutcome.h"

#include "draws/drawline.h"

#include <algorithm>

namespace ssq {

std::optional<NewsOutcome> newsOutcome(const DrawNews &news, const QStringList &history)
{
    if (news.bets.isEmpty())
        return std::nullopt;
    // Every bet of the news is for the same draw: the first one finds it.
    const qsizetype line = drawLineForBet(news.bets.constFirst(), history);
    if (line < 0)
        return std::nullopt;
    const std::optional<DrawRecord> draw = drawFromRecord(history.at(line));
    if (!draw || draw->issue != news.drawIssue)
        return std::nullopt;
    NewsOutcome outcome;
    outcome.drawIssue = draw->issue;
    outcome.drawNumbers = draw->numbers;
    outcome.count = news.bets.size();
    outcome.tickets = news.anyTicket;
    for (const int tier : news.tiers) {
        if (tier == kNoPrize)
            continue;
        ++outcome.winning;
        // Tier 1 is the best.
        outcome.bestTier = outcome.bestTier == kNoPrize ? tier : std::min(outcome.bestTier, tier);
    }
    return outcome;
}

} // namespace ssq

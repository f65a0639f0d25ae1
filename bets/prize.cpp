#include "bets/prize.h"

#include <array>

namespace ssq {

namespace {

struct Match {
    int reds = -1; // -1: an unused place in a tier's list
    bool blue = false;
};

struct TierRule {
    const char16_t *name;
    const char16_t *amount;
    int fixedYuan; // 0: floating
    std::array<Match, 3> matches;
};

// The prize table, tier 1 first. A change of the lottery's rules is a change
// of this table alone; everything else is derived from it.
constexpr std::array<TierRule, kTierCount> kPrizeTable { {
    { u"一等奖", u"浮动奖金", 0, { { { 6, true } } } },
    { u"二等奖", u"浮动奖金", 0, { { { 6, false } } } },
    { u"三等奖", u"3000 元", 3000, { { { 5, true } } } },
    { u"四等奖", u"200 元", 200, { { { 5, false }, { 4, true } } } },
    { u"五等奖", u"10 元", 10, { { { 4, false }, { 3, true } } } },
    { u"六等奖", u"5 元", 5, { { { 2, true }, { 1, true }, { 0, true } } } },
} };

// tier = kTierByMatch[redsMatched][blueMatched], built from the table once,
// so that checking a draw is one look-up.
using TierByMatch = std::array<std::array<int, 2>, kRedsPerBet + 1>;

constexpr TierByMatch tierByMatch()
{
    TierByMatch byMatch {};
    for (int tier = kTierCount; tier >= 1; --tier) {
        for (const Match &match : kPrizeTable[tier - 1].matches) {
            if (match.reds >= 0)
                byMatch[match.reds][match.blue ? 1 : 0] = tier;
        }
    }
    return byMatch;
}

constexpr TierByMatch kTierByMatch = tierByMatch();

} // namespace

int prizeTier(int redsMatched, bool blueMatched)
{
    if (redsMatched < 0 || redsMatched > kRedsPerBet)
        return kNoPrize;
    return kTierByMatch[redsMatched][blueMatched ? 1 : 0];
}

QString tierName(int tier)
{
    if (tier < 1 || tier > kTierCount)
        return {};
    return QString::fromUtf16(kPrizeTable[tier - 1].name);
}

QString tierAmount(int tier)
{
    if (tier < 1 || tier > kTierCount)
        return {};
    return QString::fromUtf16(kPrizeTable[tier - 1].amount);
}

int fixedPrizeYuan(int tier)
{
    if (tier < 1 || tier > kTierCount)
        return 0;
    return kPrizeTable[tier - 1].fixedYuan;
}

bool isFloatingTier(int tier)
{
    return tier >= 1 && tier <= kTierCount && kPrizeTable[tier - 1].fixedYuan == 0;
}

BetMatch matchBet(const BetNumbers &bet, const BetNumbers &draw)
{
    BetMatch match;
    match.matchedReds = bet.reds & draw.reds;
    match.blueMatched = bet.blue == draw.blue;
    match.tier = prizeTier(redCount(match.matchedReds), match.blueMatched);
    return match;
}

} // namespace ssq

#pragma once

#include "draws/betnumbers.h"

#include <QString>

// The prize rule of the lottery: which match wins which tier.
namespace ssq {

// Tiers run from 1 (一等奖) to kTierCount (六等奖); 0 is no prize.
inline constexpr int kTierCount = 6;
inline constexpr int kNoPrize = 0;

// The tier of a bet that matched `redsMatched` (0..6) red numbers and the
// blue or not. kNoPrize for a match that wins nothing, or an impossible one.
int prizeTier(int redsMatched, bool blueMatched);

// "一等奖" .. "六等奖"; empty for kNoPrize.
QString tierName(int tier);

// The fixed amount a tier shows: "浮动奖金", "3000 元", …; empty for kNoPrize.
QString tierAmount(int tier);

// How one bet fared in one draw.
struct BetMatch {
    RedSet matchedReds = 0;
    bool blueMatched = false;
    int tier = kNoPrize;
};

BetMatch matchBet(const BetNumbers &bet, const BetNumbers &draw);

} // namespace ssq

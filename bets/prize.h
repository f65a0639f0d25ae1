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

// The prize of one bet at a fixed tier in 元; 0 for a floating tier (一等奖,
// 二等奖: the amount is set per draw and never known here) and for kNoPrize.
int fixedPrizeYuan(int tier);

// Whether the tier's prize floats with each draw's sales and pool.
bool isFloatingTier(int tier);

// What a ticket may hold and what a bet costs. Together with the prize table
// in prize.cpp these are the lottery's rules; the ticket checks, the counting
// and the expected value all read them from here.
struct TicketRules {
    int betPriceYuan = 2;
    int minReds = 6; // 单式; 7 and more is 复式
    int maxReds = 20;
    int minBlues = 1; // 2 and more is 复式
    int maxBlues = 16;
    int minDan = 1; // 胆拖: the 胆 count
    int maxDan = 5;
    int minDanTuoReds = 7; // 胆拖: 胆 and 拖 together
    int maxDanTuoReds = 20;
    int minMultiple = 1; // 倍数
    int maxMultiple = 99;
};
inline constexpr TicketRules kTicketRules {};

// How one bet fared in one draw.
struct BetMatch {
    RedSet matchedReds = 0;
    bool blueMatched = false;
    int tier = kNoPrize;
};

BetMatch matchBet(const BetNumbers &bet, const BetNumbers &draw);

} // namespace ssq

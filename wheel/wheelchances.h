#pragma once

#include "bets/prize.h"
#include "bets/ticket.h"
#include "wheel/poolmask.h"

#include <QString>

#include <array>
#include <vector>

// What a wheel costs and how likely it is to win in one draw, beside the
// full 复式 of the same pool and blues: the price of the bets saved, exactly.
namespace ssq {

struct PlayChances {
    qint64 bets = 0; // bets paid for: red bets × blues × 倍数
    qint64 costYuan = 0;
    qint64 draws = 0; // C(33, 6) × 16; 0 for a play that breaks the rules
    // drawsWon[t]: draws in which at least one bet wins tier t; a draw can
    // count for several tiers, won by different bets.
    std::array<qint64, kTierCount + 1> drawsWon {};
    qint64 drawsWonAny = 0;

    double chance(qint64 count) const { return draws > 0 ? double(count) / double(draws) : 0.0; }
};

struct WheelPrice {
    PlayChances wheel;
    PlayChances full; // the 复式 of every red of the pool
};

// Why the wheel cannot be played: a pool of other than 7 to 20 reds, a bet
// that is not six places of it, blues or 倍数 outside the rules. Empty when
// it can.
QString wheelPlayProblem(RedSet pool, const std::vector<PoolMask> &bets, BlueSet blues, int multiple);

// Every bet of the wheel goes with every blue, `multiple` times. Which tiers
// the wheel wins in a draw depends on which of the pool's reds are drawn
// (each h-subset of the pool, h = 0..6: at most C(20, 6) of them, each
// standing for the C(33 − v, 6 − h) draws that hold it and no other red of
// the pool) and on whether the drawn blue is one of the blues; so every
// draw is counted once, and nothing is estimated. Both plays are zero for a
// wheel that cannot be played.
WheelPrice wheelPrice(RedSet pool, const std::vector<PoolMask> &bets, BlueSet blues, int multiple);

} // namespace ssq

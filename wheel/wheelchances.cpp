#include "wheel/wheelchances.h"

#include "bets/ticketchances.h"
#include "wheel/wheelproof.h"

#include <cstddef>
#include <bit>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

constexpr int kBlueNumbers = kHighestBlue - kLowestBlue + 1;
constexpr int kMostMatched = kRedsPerBet;

// Bit a: some bet of the wheel matches a drawn reds.
using Matches = unsigned;

// The tiers a wheel wins with the given matches, when the drawn blue is one
// of its blues or not: with it, the bets of the drawn blue win by reds and
// blue and those of its other blues by reds alone.
std::array<bool, kTierCount + 1> tiersWon(Matches matches, bool blueHeld, int bluesPlayed)
{
    std::array<bool, kTierCount + 1> won {};
    for (int matched = 0; matched <= kMostMatched; ++matched) {
        if (!(matches & (1u << matched)))
            continue;
        if (blueHeld)
            won[size_t(prizeTier(matched, true))] = true;
        if (!blueHeld || bluesPlayed > 1)
            won[size_t(prizeTier(matched, false))] = true;
    }
    return won;
}

PlayChances fullMultiple(RedSet pool, BlueSet blues, int multiple)
{
    Ticket ticket;
    ticket.reds = pool;
    ticket.blues = blues;
    ticket.multiple = multiple;
    const TicketChances chances = ticketChances(ticket);
    PlayChances full;
    full.bets = paidBetCount(ticket);
    full.costYuan = ticketCost(ticket);
    full.draws = chances.draws;
    full.drawsWon = chances.drawsWon;
    full.drawsWonAny = chances.drawsWonAny;
    return full;
}

} // namespace

QString wheelPlayProblem(RedSet pool, const std::vector<PoolMask> &bets, BlueSet blues, int multiple)
{
    const RedSet allReds = ((RedSet(1) << (kHighestRed + 1)) - 1) & ~RedSet(1);
    if (pool & ~allReds)
        return u"号码池只能有 01 到 33 的红球"_s;
    if (const QString problem = poolBetsProblem(redCount(pool), bets); !problem.isEmpty())
        return problem;
    if (bets.empty())
        return u"旋转矩阵没有一注"_s;
    Ticket ticket;
    ticket.reds = pool;
    ticket.blues = blues;
    ticket.multiple = multiple;
    return ticketProblem(ticket);
}

WheelPrice wheelPrice(RedSet pool, const std::vector<PoolMask> &bets, BlueSet blues, int multiple)
{
    WheelPrice price;
    if (!wheelPlayProblem(pool, bets, blues, multiple).isEmpty())
        return price;
    price.full = fullMultiple(pool, blues, multiple);

    PlayChances &wheel = price.wheel;
    const int poolSize = redCount(pool);
    const int bluesPlayed = blueCount(blues);
    wheel.bets = qint64(bets.size()) * bluesPlayed * multiple;
    wheel.costYuan = wheel.bets * kTicketRules.betPriceYuan;
    wheel.draws = choose(kHighestRed, kRedsPerBet) * kBlueNumbers;

    // Red draws by the matches they give the wheel's bets.
    std::array<qint64, 1u << (kMostMatched + 1)> redDraws {};
    for (int inPool = 0; inPool <= kRedsPerBet; ++inPool) {
        const qint64 outside = choose(kHighestRed - poolSize, kRedsPerBet - inPool);
        if (outside == 0)
            continue;
        for (const PoolMask drawn : subsetsOfPool(poolSize, inPool)) {
            Matches matches = 0;
            for (const PoolMask bet : bets)
                matches |= 1u << std::popcount(drawn & bet);
            redDraws[matches] += outside;
        }
    }

    for (Matches matches = 0; matches < redDraws.size(); ++matches) {
        if (redDraws[matches] == 0)
            continue;
        for (const bool blueHeld : { true, false }) {
            const qint64 draws = redDraws[matches] * (blueHeld ? bluesPlayed : kBlueNumbers - bluesPlayed);
            const std::array<bool, kTierCount + 1> won = tiersWon(matches, blueHeld, bluesPlayed);
            bool any = false;
            for (int tier = 1; tier <= kTierCount; ++tier) {
                if (won[size_t(tier)]) {
                    wheel.drawsWon[size_t(tier)] += draws;
                    any = true;
                }
            }
            if (any)
                wheel.drawsWonAny += draws;
        }
    }
    return price;
}

} // namespace ssq

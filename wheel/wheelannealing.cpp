#include "wheel/wheelannealing.h"

#include "wheel/sharingsubsets.h"

#include <cstddef>
#include <cmath>
#include <limits>

namespace ssq {

namespace {

constexpr int kPlacesPerBet = 6;

// The places of a mask as one-bit masks, with no allocation, as every move
// needs them.
struct Places {
    explicit Places(PoolMask mask)
    {
        for (; mask != 0; mask &= mask - 1)
            bits[size_t(count++)] = mask & (~mask + 1);
    }
    // The compact subset laid onto these places.
    PoolMask laid(PoolMask picks) const
    {
        PoolMask mask = 0;
        for (; picks != 0; picks &= picks - 1)
            mask |= bits[size_t(std::countr_zero(picks))];
        return mask;
    }
    std::array<PoolMask, 32> bits {};
    int count = 0;
};

} // namespace

WheelAnnealing::WheelAnnealing(
    int poolSize, WheelPromise promise, std::vector<PoolMask> bets, std::uint64_t seed)
    : m_pool(wholePool(poolSize))
    , m_promise(promise)
    , m_random(seed)
    , m_bets(std::move(bets))
    , m_drawn(subsetsOfPool(poolSize, promise.m))
    , m_heldBy(m_drawn.size(), 0)
    , m_uncoveredAt(m_drawn.size(), -1)
    , m_innerPicks(subsetsOfPool(kPlacesPerBet - 1, promise.t - 1))
    , m_outerPicks(subsetsOfPool(poolSize - kPlacesPerBet - 1, promise.m - promise.t))
{
    for (const PoolMask bet : m_bets) {
        forEachSharing(m_pool, bet, m_promise.m, m_promise.t,
            [&](PoolMask drawn) { ++m_heldBy[size_t(m_rank(drawn))]; });
    }
    for (size_t rank = 0; rank < m_drawn.size(); ++rank) {
        if (m_heldBy[rank] == 0) {
            m_uncoveredAt[rank] = int(m_uncovered.size());
            m_uncovered.push_back(int(rank));
        }
    }
}

void WheelAnnealing::countUp(int rank)
{
    if (m_heldBy[size_t(rank)]++ != 0)
        return;
    // Held now: out of the list, the list's last taking its place.
    const int at = m_uncoveredAt[size_t(rank)];
    const int last = m_uncovered.back();
    m_uncovered[size_t(at)] = last;
    m_uncoveredAt[size_t(last)] = at;
    m_uncovered.pop_back();
    m_uncoveredAt[size_t(rank)] = -1;
}

void WheelAnnealing::countDown(int rank)
{
    if (--m_heldBy[size_t(rank)] != 0)
        return;
    m_uncoveredAt[size_t(rank)] = int(m_uncovered.size());
    m_uncovered.push_back(rank);
}

PoolMask WheelAnnealing::anyPlaceOf(PoolMask mask)
{
    for (int skip = m_random.below(placeCount(mask)); skip > 0; --skip)
        mask &= mask - 1;
    return mask & (~mask + 1);
}

// How many more m-subsets the bet leaves uncovered with `in` for `out`
// (fewer: negative), the ranks that gain and lose it kept for the move. An
// m-subset loses the bet exactly when it shares t places with it, `out`
// among them and `in` not: `out`, t − 1 of the bet's other places, m − t
// places outside the bet and `in`. It gains the bet in the same way with
// `in` for `out`, so one walk finds both.
int WheelAnnealing::layMove(PoolMask bet, PoolMask out, PoolMask in)
{
    const Places kept(bet & ~out);
    const Places outside(m_pool & ~bet & ~in);
    m_gaining.clear();
    m_losing.clear();
    int worse = 0;
    for (const PoolMask innerPicks : m_innerPicks) {
        const PoolMask shared = kept.laid(innerPicks);
        for (const PoolMask outerPicks : m_outerPicks) {
            const PoolMask rest = outside.laid(outerPicks);
            const int gaining = m_rank(shared | rest | in);
            const int losing = m_rank(shared | rest | out);
            worse -= m_heldBy[size_t(gaining)] == 0;
            worse += m_heldBy[size_t(losing)] == 1;
            m_gaining.push_back(gaining);
            m_losing.push_back(losing);
        }
    }
    return worse;
}

double WheelAnnealing::acceptance(int worse, double temperature)
{
    if (temperature <= 0)
        return 0;
    if (temperature != m_tableTemperature) {
        for (size_t i = 0; i < m_acceptance.size(); ++i)
            m_acceptance[i] = std::exp(-double(i) / temperature);
        m_tableTemperature = temperature;
    }
    if (size_t(worse) < m_acceptance.size())
        return m_acceptance[size_t(worse)];
    return std::exp(-double(worse) / temperature);
}

void WheelAnnealing::step(double temperature)
{
    if (m_uncovered.empty() || m_bets.empty())
        return;
    const PoolMask drawn = m_drawn[size_t(m_uncovered[size_t(m_random.below(int(m_uncovered.size())))])];
    int closest = -1;
    m_closest.clear();
    for (size_t i = 0; i < m_bets.size(); ++i) {
        const int shared = placeCount(m_bets[i] & drawn);
        if (shared > closest) {
            closest = shared;
            m_closest.clear();
        }
        if (shared == closest)
            m_closest.push_back(int(i));
    }
    const size_t chosen = size_t(m_closest[size_t(m_random.below(int(m_closest.size())))]);
    const PoolMask bet = m_bets[chosen];
    const PoolMask out = anyPlaceOf(bet & ~drawn);
    const PoolMask in = anyPlaceOf(drawn & ~bet);
    const int worse = layMove(bet, out, in);
    if (worse > 0 && m_random.unit() >= acceptance(worse, temperature))
        return;
    for (const int rank : m_gaining)
        countUp(rank);
    for (const int rank : m_losing)
        countDown(rank);
    m_bets[chosen] = (bet & ~out) | in;
}

void WheelAnnealing::dropLeastNeeded()
{
    if (m_bets.empty())
        return;
    size_t least = 0;
    int leastAlone = std::numeric_limits<int>::max();
    for (size_t i = 0; i < m_bets.size(); ++i) {
        int alone = 0;
        forEachSharing(m_pool, m_bets[i], m_promise.m, m_promise.t,
            [&](PoolMask drawn) { alone += m_heldBy[size_t(m_rank(drawn))] == 1; });
        if (alone < leastAlone) {
            least = i;
            leastAlone = alone;
        }
    }
    forEachSharing(
        m_pool, m_bets[least], m_promise.m, m_promise.t, [&](PoolMask drawn) { countDown(m_rank(drawn)); });
    m_bets.erase(m_bets.begin() + std::ptrdiff_t(least));
}

} // namespace ssq

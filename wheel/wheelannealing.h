#pragma once

#include "wheel/poolmask.h"
#include "wheel/wheelpromise.h"
#include "wheel/wheelrandom.h"

#include <array>
#include <cstdint>
#include <vector>

// Simulated annealing over the bets themselves, for the wheels whose set
// cover (OrbitCover) would be too large to build without a symmetry: the
// small wheels of 中6保3, 中6保4 and 中5保4 on the larger pools, where a bet
// holds t of thousands of m-subsets. A fixed number of bets, and the count
// of m-subsets that no bet holds t of ("uncovered") to bring to 0; nothing
// is stored per bet but the bet.
namespace ssq {

class WheelAnnealing {
public:
    // The bets must be 6-subsets of the pool; any number, a wheel or not.
    WheelAnnealing(int poolSize, WheelPromise promise, std::vector<PoolMask> bets, std::uint64_t seed);

    int uncoveredCount() const { return int(m_uncovered.size()); }
    const std::vector<PoolMask> &bets() const { return m_bets; }

    // One move aimed at an uncovered m-subset picked at random: one of the
    // bets that share the most places with it (t − 1 at best) trades a place
    // outside it for one of its own. The move is made when it leaves no more
    // m-subsets uncovered than before, and otherwise with the chance
    // exp(−(more uncovered) / temperature). Nothing happens when nothing is
    // uncovered.
    void step(double temperature);

    // Takes out the bet whose loss leaves the fewest m-subsets uncovered:
    // the next smaller size starts as close to a wheel as it can.
    void dropLeastNeeded();

private:
    void countUp(int rank);
    void countDown(int rank);
    int layMove(PoolMask bet, PoolMask out, PoolMask in);
    double acceptance(int worse, double temperature);
    PoolMask anyPlaceOf(PoolMask mask);

    PoolMask m_pool;
    WheelPromise m_promise;
    SubsetRank m_rank;
    WheelRandom m_random;
    std::vector<PoolMask> m_bets;
    std::vector<PoolMask> m_drawn; // the m-subsets, by rank
    std::vector<std::uint16_t> m_heldBy; // bets holding t of each m-subset, by rank
    std::vector<int> m_uncovered; // ranks of the m-subsets held by no bet
    std::vector<int> m_uncoveredAt; // each rank's place in m_uncovered, or −1
    // The (t − 1)-subsets of 5 places and the (m − t)-subsets of v − 7, as
    // subsets of place numbers (compact), laid onto the real places per move.
    std::vector<PoolMask> m_innerPicks;
    std::vector<PoolMask> m_outerPicks;
    std::vector<int> m_gaining; // the m-subsets a move brings in
    std::vector<int> m_losing; // and those it takes out
    std::vector<int> m_closest;
    double m_tableTemperature = -1;
    std::array<double, 64> m_acceptance {};
};

} // namespace ssq

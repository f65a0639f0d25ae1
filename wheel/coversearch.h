#pragma once

#include "wheel/orbitcover.h"
#include "wheel/wheelrandom.h"

#include <cstdint>
#include <vector>

// The local search over a set cover of orbits (OrbitCover) that makes the
// wheels small: weights on the elements, raised on those left uncovered,
// steer it away from where it got stuck. Each step takes one orbit out and
// puts one in for a random uncovered element; whenever everything is
// covered the cover is recorded and its least needed orbit taken out, so
// that the search goes on one orbit smaller.
namespace ssq {

class CoverSearch {
public:
    // `start` (orbit numbers) must cover every element.
    CoverSearch(const OrbitCover &cover, const std::vector<int> &start, std::uint64_t seed);

    void step();

    // The cover with the fewest bets found so far, and their count.
    const std::vector<int> &best() const { return m_best; }
    qint64 bestBets() const { return m_bestBets; }

private:
    // An orbit's score: in the cover, minus the weights of the elements only
    // it covers (what taking it out costs); outside, the weights of the
    // uncovered elements it covers (what putting it in gains). Orbits are
    // compared by score per bet, as a short orbit covers for fewer bets;
    // ties go to the one that waited longest.
    bool better(int orbit, int than) const;
    void putIn(int orbit);
    void takeOut(int orbit);
    void freeNeighbours(int orbit);
    void recordIfBest();
    int worstInCover(int spare) const;

    const OrbitCover &m_cover;
    WheelRandom m_random;
    std::vector<qint64> m_weight; // by element
    std::vector<int> m_coveredBy; // orbits of the cover covering each element
    std::vector<int> m_uncovered;
    std::vector<int> m_uncoveredAt; // each element's place in m_uncovered, or −1
    std::vector<qint64> m_score; // by orbit
    std::vector<qint64> m_changedAt; // the step an orbit last went in or out
    // An orbit taken out may come back only once a neighbour (an orbit
    // sharing an element) has gone in or out since: without it the search
    // would undo its last step over and over.
    std::vector<char> m_mayComeBack;
    std::vector<int> m_inCover;
    std::vector<int> m_inCoverAt; // each orbit's place in m_inCover, or −1
    qint64 m_coverBets = 0;
    qint64 m_steps = 0;
    int m_lastIn = -1;
    std::vector<int> m_best;
    qint64 m_bestBets = 0;
};

} // namespace ssq

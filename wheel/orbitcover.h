#pragma once

#include "wheel/poolmask.h"
#include "wheel/poolsymmetry.h"
#include "wheel/wheelpromise.h"

#include <cstddef>
#include <QtGlobal>

#include <atomic>
#include <optional>
#include <vector>

// A wheel under a symmetry as a set cover: the orbits of bets are the sets,
// the orbits of m-subsets the elements, and an orbit of bets covers an orbit
// of m-subsets when its first bet holds t of one of them (then every bet of
// it holds t of one of each, and every m-subset of it is held).
namespace ssq {

class OrbitCover {
public:
    // The cover for the pool and promise under the symmetry; nothing when
    // its lists would hold more than `maxEntries` pairs (中6保3 on 20 reds
    // with no symmetry would need 338 million), or when `cancel` is set.
    static std::optional<OrbitCover> make(int poolSize, WheelPromise promise, const PoolSymmetry &symmetry,
        qint64 maxEntries, const std::atomic<bool> *cancel = nullptr);

    int orbitCount() const { return int(m_orbitBets.size()); }
    int elementCount() const { return int(m_elementStarts.size()) - 1; }

    // The m-subset orbits an orbit of bets covers, and the reverse.
    const int *elementsBegin(int orbit) const { return m_elements.data() + m_orbitStarts[size_t(orbit)]; }
    const int *elementsEnd(int orbit) const { return m_elements.data() + m_orbitStarts[size_t(orbit) + 1]; }
    const int *orbitsBegin(int element) const { return m_orbits.data() + m_elementStarts[size_t(element)]; }
    const int *orbitsEnd(int element) const { return m_orbits.data() + m_elementStarts[size_t(element) + 1]; }

    // The different bets of an orbit, and how many.
    std::vector<PoolMask> bets(int orbit) const;
    int betCount(int orbit) const { return m_orbitBets[size_t(orbit)]; }

    // The orbit a bet (a 6-subset of the pool) is in.
    int orbitOf(PoolMask bet) const { return m_orbitOfRank[size_t(m_rank(bet))]; }

private:
    OrbitCover() = default;

    PoolSymmetry m_symmetry = PoolSymmetry::none(kLargestPool);
    SubsetRank m_rank;
    std::vector<int> m_orbitOfRank; // by the colex rank of each bet
    std::vector<PoolMask> m_firstBets; // each orbit's least bet
    std::vector<int> m_orbitBets;
    // Both lists in one array each, an orbit's (an element's) from its start
    // to the next one's.
    std::vector<qint64> m_orbitStarts;
    std::vector<int> m_elements;
    std::vector<qint64> m_elementStarts;
    std::vector<int> m_orbits;
};

} // namespace ssq

#include "wheel/orbitcover.h"

#include "wheel/sharingsubsets.h"

#include <cstddef>
#include <algorithm>

namespace ssq {

namespace {

constexpr int kPlacesPerBet = 6;

// Numbers the orbits of the k-subsets of the pool by their least members,
// ascending, and tells each subset's (by colex rank) orbit.
struct Orbits {
    std::vector<int> ofRank;
    std::vector<PoolMask> first;
    std::vector<int> size;
};

Orbits orbitsOf(int poolSize, int k, const PoolSymmetry &symmetry, const SubsetRank &rank)
{
    Orbits orbits;
    const std::vector<PoolMask> subsets = subsetsOfPool(poolSize, k);
    orbits.ofRank.assign(subsets.size(), -1);
    std::vector<PoolMask> images;
    // Ascending, so that the first subset of an orbit met is its least.
    for (const PoolMask subset : subsets) {
        if (orbits.ofRank[size_t(rank(subset))] >= 0)
            continue;
        const int orbit = int(orbits.first.size());
        images.clear();
        for (int element = 0; element < symmetry.order(); ++element)
            images.push_back(symmetry.image(element, subset));
        std::sort(images.begin(), images.end());
        images.erase(std::unique(images.begin(), images.end()), images.end());
        for (const PoolMask image : images)
            orbits.ofRank[size_t(rank(image))] = orbit;
        orbits.first.push_back(subset);
        orbits.size.push_back(int(images.size()));
    }
    return orbits;
}

} // namespace

std::optional<OrbitCover> OrbitCover::make(int poolSize, WheelPromise promise, const PoolSymmetry &symmetry,
    qint64 maxEntries, const std::atomic<bool> *cancel)
{
    OrbitCover cover;
    cover.m_symmetry = symmetry;
    const PoolMask pool = wholePool(poolSize);
    Orbits bets = orbitsOf(poolSize, kPlacesPerBet, symmetry, cover.m_rank);
    const Orbits drawn = orbitsOf(poolSize, promise.m, symmetry, cover.m_rank);

    // At most this many pairs per orbit: its first bet holds t of that many
    // m-subsets, and there are no more orbits of them than that.
    qint64 heldByOne = 0;
    forEachSharing(pool, bets.first.front(), promise.m, promise.t, [&](PoolMask) { ++heldByOne; });
    if (std::min(heldByOne, qint64(drawn.first.size())) * qint64(bets.first.size()) > maxEntries)
        return std::nullopt;

    cover.m_orbitStarts.push_back(0);
    std::vector<int> elements;
    for (const PoolMask first : bets.first) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return std::nullopt;
        elements.clear();
        forEachSharing(pool, first, promise.m, promise.t,
            [&](PoolMask held) { elements.push_back(drawn.ofRank[size_t(cover.m_rank(held))]); });
        std::sort(elements.begin(), elements.end());
        elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
        cover.m_elements.insert(cover.m_elements.end(), elements.begin(), elements.end());
        cover.m_orbitStarts.push_back(qint64(cover.m_elements.size()));
    }

    // The reverse lists, counted first and then filled in place.
    const int elementCount = int(drawn.first.size());
    cover.m_elementStarts.assign(size_t(elementCount) + 1, 0);
    for (const int element : cover.m_elements)
        ++cover.m_elementStarts[size_t(element) + 1];
    for (int element = 0; element < elementCount; ++element)
        cover.m_elementStarts[size_t(element) + 1] += cover.m_elementStarts[size_t(element)];
    cover.m_orbits.resize(cover.m_elements.size());
    std::vector<qint64> filled(cover.m_elementStarts.begin(), cover.m_elementStarts.end() - 1);
    for (int orbit = 0; orbit < int(bets.first.size()); ++orbit) {
        for (const int *element = cover.elementsBegin(orbit); element != cover.elementsEnd(orbit); ++element)
            cover.m_orbits[size_t(filled[size_t(*element)]++)] = orbit;
    }

    cover.m_orbitOfRank = std::move(bets.ofRank);
    cover.m_firstBets = std::move(bets.first);
    cover.m_orbitBets = std::move(bets.size);
    return cover;
}

std::vector<PoolMask> OrbitCover::bets(int orbit) const
{
    std::vector<PoolMask> images;
    for (int element = 0; element < m_symmetry.order(); ++element)
        images.push_back(m_symmetry.image(element, m_firstBets[size_t(orbit)]));
    std::sort(images.begin(), images.end());
    images.erase(std::unique(images.begin(), images.end()), images.end());
    return images;
}

} // namespace ssq

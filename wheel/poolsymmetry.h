#pragma once

#include "wheel/poolmask.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A group of renumberings of the pool's places that a wheel may be asked to
// be closed under: a bet in the wheel brings every image of it. The search
// then moves whole orbits, a problem |group| times smaller, which is how
// the best wheels of the larger pools are found.
namespace ssq {

class PoolSymmetry {
public:
    // The identity alone: every wheel is closed under it.
    static PoolSymmetry none(int poolSize);
    // The first poolSize − fixed places in `cycles` cycles of equal length,
    // each turned one step by the generator, the last `fixed` places kept.
    // The identity alone when the places do not split evenly.
    static PoolSymmetry rotations(int poolSize, int cycles, int fixed);

    // The places 0 .. 2^d − 1 as the vectors of GF(2)^d, moved by adding
    // every vector (the translations, order 2^d), the places above kept.
    static PoolSymmetry translations(int poolSize, int dimension);

    int order() const { return int(m_images.size()); }
    // The image of a set of places under element `element`; element 0 is the
    // identity.
    PoolMask image(int element, PoolMask places) const
    {
        PoolMask mapped = 0;
        for (; places != 0; places &= places - 1)
            mapped |= PoolMask(1) << m_images[std::size_t(element)][std::size_t(std::countr_zero(places))];
        return mapped;
    }
    int inverse(int element) const { return m_inverses[std::size_t(element)]; }
    // For figures: "Z8×2+0" (two cycles of 8, no place kept), "2^4+0".
    const std::string &name() const { return m_name; }

private:
    using Images = std::array<std::uint8_t, kLargestPool>;
    // The group the renumberings generate, the identity first.
    static PoolSymmetry generatedBy(const std::vector<Images> &generators);

    std::vector<Images> m_images;
    std::vector<int> m_inverses;
    std::string m_name;
};

// The symmetries the search tries for a pool, in turn: none first, then
// cycles of the pool's places (one, two or three of equal length, a place
// or two kept), the translations of the first 8 or 16 places, and the
// pairs of places swapped.
std::vector<PoolSymmetry> symmetriesToTry(int poolSize);

} // namespace ssq

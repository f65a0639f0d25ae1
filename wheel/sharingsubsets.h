#pragma once

#include "wheel/poolmask.h"

#include <algorithm>

namespace ssq {

// Calls f(subset) for every k-subset of the pool that shares at least
// `least` places with `center` (a subset of the pool): the bets that hold t
// of a drawn m, or the drawn m-subsets a bet holds t of.
template <typename F> void forEachSharing(PoolMask pool, PoolMask center, int k, int least, F &&f)
{
    const PoolMask outside = pool & ~center;
    const int most = std::min(k, placeCount(center));
    for (int shared = std::max(least, k - placeCount(outside)); shared <= most; ++shared) {
        const std::vector<PoolMask> inner = subsetsOf(center, shared);
        const std::vector<PoolMask> outer = subsetsOf(outside, k - shared);
        for (const PoolMask in : inner) {
            for (const PoolMask out : outer)
                f(in | out);
        }
    }
}

} // namespace ssq

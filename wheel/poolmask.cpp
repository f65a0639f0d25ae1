#include "wheel/poolmask.h"

#include <cstddef>

namespace ssq {

std::vector<PoolMask> subsetsOfPool(int poolSize, int k)
{
    std::vector<PoolMask> subsets;
    if (k < 0 || poolSize < k || poolSize > 31)
        return subsets;
    if (k == 0)
        return { 0 };
    const PoolMask end = PoolMask(1) << poolSize;
    for (PoolMask mask = (PoolMask(1) << k) - 1; mask < end; mask = nextWithSameCount(mask))
        subsets.push_back(mask);
    return subsets;
}

std::vector<PoolMask> placesOf(PoolMask mask)
{
    std::vector<PoolMask> places;
    for (; mask != 0; mask &= mask - 1)
        places.push_back(mask & (~mask + 1));
    return places;
}

std::vector<PoolMask> subsetsOf(PoolMask mask, int k)
{
    const std::vector<PoolMask> places = placesOf(mask);
    std::vector<PoolMask> subsets;
    for (const PoolMask picked : subsetsOfPool(int(places.size()), k)) {
        PoolMask subset = 0;
        for (PoolMask rest = picked; rest != 0; rest &= rest - 1)
            subset |= places[size_t(std::countr_zero(rest))];
        subsets.push_back(subset);
    }
    return subsets;
}

SubsetRank::SubsetRank()
{
    // C(n, i) for the places n below 33 and the sizes i up to 7; a subset
    // larger than 7 is never ranked.
    for (int n = 0; n < 33; ++n) {
        for (int i = 0; i < 8; ++i) {
            if (i == 0)
                m_choose[n][i] = 1;
            else if (n == 0)
                m_choose[n][i] = 0;
            else
                m_choose[n][i] = m_choose[n - 1][i - 1] + m_choose[n - 1][i];
        }
    }
}

} // namespace ssq

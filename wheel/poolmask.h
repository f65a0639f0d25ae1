#pragma once

#include <bit>
#include <cstdint>
#include <vector>

// Numbers of a wheel's pool by their places in it: bit i is the pool's
// (i + 1)-th lowest red. A wheel is worked out once for every pool of its
// size, whatever reds the player put in it, and only the chances need the
// reds themselves.
namespace ssq {

using PoolMask = std::uint32_t;

inline constexpr int kSmallestPool = 7; // fewer reds are a single bet or none
inline constexpr int kLargestPool = 20; // the largest 复式 the lottery sells

constexpr PoolMask wholePool(int poolSize)
{
    return poolSize >= 32 ? ~PoolMask(0) : (PoolMask(1) << poolSize) - 1;
}

constexpr int placeCount(PoolMask mask)
{
    return std::popcount(mask);
}

// The next larger mask with as many places (Gosper's hack); walking from the
// lowest k places visits every k-subset of a pool in ascending order.
constexpr PoolMask nextWithSameCount(PoolMask mask)
{
    const PoolMask lowest = mask & (~mask + 1);
    const PoolMask carried = mask + lowest;
    return (((carried ^ mask) >> 2) / lowest) | carried;
}

// Every k-subset of the pool of `poolSize` places, ascending.
std::vector<PoolMask> subsetsOfPool(int poolSize, int k);

// Every k-subset of the places of `mask`, in ascending order of their masks.
std::vector<PoolMask> subsetsOf(PoolMask mask, int k);

// The places of a mask, lowest first, each as a one-bit mask.
std::vector<PoolMask> placesOf(PoolMask mask);

// The rank of a k-subset among all k-subsets of the places below its highest
// (colex order): 0 .. C(poolSize, k) − 1 for a subset of the pool, so that
// a table over the pool's k-subsets is a plain array.
class SubsetRank {
public:
    SubsetRank();
    int operator()(PoolMask subset) const
    {
        int rank = 0;
        for (int i = 0; subset != 0; ++i, subset &= subset - 1)
            rank += m_choose[std::countr_zero(subset)][i + 1];
        return rank;
    }

private:
    int m_choose[33][8];
};

} // namespace ssq

#pragma once

#include "wheel/poolmask.h"
#include "wheel/wheelpromise.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The greedy wheel: the search's first answer and its yardstick.
namespace ssq {

// Bet after bet, the 6-subset of the pool that holds t of the most m-subsets
// no bet chosen so far holds t of, until none is left; ties are broken by the
// seed. Every bet's count is kept up to date as m-subsets get held, so no
// candidate is ever counted from scratch. Empty for a pool or promise no
// wheel is made for, and when `cancel` is set.
std::vector<PoolMask> greedyWheel(
    int poolSize, WheelPromise promise, std::uint64_t seed, const std::atomic<bool> *cancel = nullptr);

} // namespace ssq

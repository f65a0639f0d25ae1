#pragma once

#include "draws/rednumbers.h"
#include "wheel/poolmask.h"

#include <vector>

// A wheel's places and the player's reds: place i of a pool is its
// (i + 1)-th lowest red.
namespace ssq {

// The reds at the places; places beyond the pool's size are dropped.
RedSet redsAt(RedSet pool, PoolMask places);

// The places of the reds in the pool; reds outside it are dropped.
PoolMask placesOfReds(RedSet pool, RedSet reds);

// Every bet of a wheel as its reds.
std::vector<RedSet> wheelReds(RedSet pool, const std::vector<PoolMask> &bets);

} // namespace ssq

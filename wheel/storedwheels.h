#pragma once

#include "wheel/poolmask.h"
#include "wheel/wheelpromise.h"

#include <QString>

#include <vector>

// The wheels the program carries, one for each pool of 7 to 20 reds and each
// promise, found beforehand by a long search (resources/tools/makewheels.cpp)
// and kept in data/wheels/: what the player gets at once, and where a search
// of his own starts from.
namespace ssq {

// ":/wheels/wheel-v10-m5-t5.txt".
QString storedWheelPath(int poolSize, WheelPromise promise);

// The stored wheel; empty for a pool or promise none is stored for, and for a
// stored text that cannot be read (which the tests rule out).
std::vector<PoolMask> storedWheel(int poolSize, WheelPromise promise);

} // namespace ssq

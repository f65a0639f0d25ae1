#pragma once

#include "wheel/wheelpromise.h"

// How few bets a wheel can possibly have: a search that reaches the bound has
// found a smallest wheel and may stop.
namespace ssq {

// The Schönheim bound of a covering of every t-subset of v places by blocks
// of k: ⌈v/k ⌈(v−1)/(k−1) … ⌈(v−t+1)/(k−t+1)⌉…⌉⌉. A point lies in at least
// the bound for the t−1 subsets of the other v−1 points, blocks of k−1, and
// counting point-block pairs gives the outer step.
int schonheimBound(int v, int k, int t);

// The counting bound: one bet holds t of an m-subset for
// Σ_{j ≥ t} C(6, j)·C(v − 6, m − j) of the C(v, m) m-subsets, so at least
// ⌈C(v, m) / that⌉ bets are needed.
int countingBound(int poolSize, WheelPromise promise);

// The best of the two that holds: for 中5保5 and 中4保4 (m = t) the wheel is
// a covering C(v, 6, t) and the Schönheim bound holds; for m > t only the
// counting bound is claimed. 0 for a pool or promise no wheel is made for.
int wheelLowerBound(int poolSize, WheelPromise promise);

} // namespace ssq

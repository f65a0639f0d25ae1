#pragma once

#include "wheel/poolmask.h"
#include "wheel/wheelpromise.h"

#include <QString>

#include <vector>

// The proof that a wheel keeps its promise: every way the draw can put m
// reds into the pool is tried, none is sampled.
namespace ssq {

struct WheelProof {
    bool kept = false;
    qint64 casesChecked = 0; // m-subsets of the pool tried, up to and with the one that broke it
    PoolMask brokenBy = 0; // the lowest m-subset no bet holds t of; 0 unless broken
    QString problem; // why the bets are no wheel over the pool; empty when they are
};

// Why the bets cannot be bets of a wheel of the pool: a pool of fewer than 7
// or more than 20 reds, a bet of other than 6 places or with a place outside
// the pool. Empty when they can.
QString poolBetsProblem(int poolSize, const std::vector<PoolMask> &bets);

// Why the bets cannot be a wheel of the pool for the promise: a pool of
// fewer than 7 or more than 20 reds, a promise not in kWheelPromises, a bet
// of other than 6 places or with a place outside the pool. Empty when they
// can. Repeated bets are allowed: they waste money but break nothing.
QString wheelProblem(int poolSize, const std::vector<PoolMask> &bets, WheelPromise promise);

// Tries every m-subset of the pool (at most C(20, 6) = 38,760), in ascending
// order, and stops at the first that no bet shares t places with.
WheelProof proveWheel(int poolSize, const std::vector<PoolMask> &bets, WheelPromise promise);

} // namespace ssq

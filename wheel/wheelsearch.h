#pragma once

#include "wheel/poolmask.h"
#include "wheel/poolsymmetry.h"
#include "wheel/wheelpromise.h"
#include "wheel/wheelproof.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

// The search for a wheel with few bets: the greedy wheel first, then a local
// search that takes one bet away each time it has made the rest keep the
// promise. Plain data in and out, for a worker thread.
namespace ssq {

struct WheelSearchOptions {
    int poolSize = 10;
    WheelPromise promise;
    std::uint64_t seed = 1;
    // The search stops at whichever limit comes first; 0 is no limit. Under a
    // move limit alone the same seed gives the same wheel on any machine; a
    // time limit stops it where the machine's speed has got it.
    qint64 timeLimitMs = 10'000;
    qint64 moveLimit = 0;
    // A wheel to start from when it keeps the promise and has fewer bets than
    // the greedy one, a stored wheel for example.
    std::vector<PoolMask> start;
    // The symmetries to try in turn, each with an equal share of the limits;
    // empty: symmetriesToTry(poolSize).
    std::vector<PoolSymmetry> symmetries;
    // The largest set cover built, in pairs of an orbit and an element it
    // covers (8 bytes each): 8 million, 64 MB, unless told otherwise.
    qint64 mostCoverPairs = 8'000'000;
};

struct WheelSearchProgress {
    int bestSize = 0; // bets of the smallest wheel found so far
    int lowerBound = 0;
    qint64 elapsedMs = 0;
    qint64 moves = 0;
};

struct WheelSearchResult {
    std::vector<PoolMask> bets; // the smallest wheel found, ascending; empty when there is none
    int greedySize = 0;
    int lowerBound = 0; // wheelLowerBound
    bool smallestPossible = false; // the lower bound was reached
    bool cancelled = false;
    qint64 moves = 0;
    qint64 elapsedMs = 0;
    // The exhaustive proof of `bets`, run before they are handed back.
    WheelProof proof;
};

// Called on the search's thread: at each smaller wheel found and about twice
// a second between. It must not block for long, nor touch widgets.
using WheelSearchReport = std::function<void(const WheelSearchProgress &)>;

// Searches until a limit, the lower bound, or `cancel` (looked at every few
// hundred moves). A cancelled search still hands back the smallest wheel it
// had. For a pool or promise no wheel is made for, the proof's problem says
// why and there are no bets.
WheelSearchResult searchWheel(
    const WheelSearchOptions &options, const std::atomic<bool> &cancel, const WheelSearchReport &report = {});

} // namespace ssq

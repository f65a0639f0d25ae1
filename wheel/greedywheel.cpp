#include "wheel/greedywheel.h"

#include "bets/ticket.h"
#include "wheel/sharingsubsets.h"
#include "wheel/wheelproof.h"
#include "wheel/wheelrandom.h"

#include <cstddef>

namespace ssq {

namespace {

constexpr int kPlacesPerBet = 6;

} // namespace

std::vector<PoolMask> greedyWheel(
    int poolSize, WheelPromise promise, std::uint64_t seed, const std::atomic<bool> *cancel)
{
    if (!wheelProblem(poolSize, {}, promise).isEmpty())
        return {};
    const PoolMask pool = wholePool(poolSize);
    const SubsetRank rank;
    const std::vector<PoolMask> candidates = subsetsOfPool(poolSize, kPlacesPerBet);

    // At the start every candidate holds t of as many m-subsets as any other.
    int heldByEach = 0;
    forEachSharing(pool, candidates.front(), promise.m, promise.t, [&](PoolMask) { ++heldByEach; });
    std::vector<int> score(candidates.size(), heldByEach);
    std::vector<char> held(size_t(choose(poolSize, promise.m)), 0);
    qint64 left = qint64(held.size());

    WheelRandom random(seed);
    std::vector<PoolMask> chosen;
    while (left > 0) {
        if (cancel && cancel->load(std::memory_order_relaxed))
            return {};
        size_t best = 0;
        int bestScore = 0;
        int ties = 0;
        for (size_t i = 0; i < candidates.size(); ++i) {
            if (score[i] > bestScore) {
                best = i;
                bestScore = score[i];
                ties = 1;
            } else if (score[i] == bestScore && bestScore > 0 && random.below(++ties) == 0) {
                best = i;
            }
        }
        chosen.push_back(candidates[best]);
        forEachSharing(pool, candidates[best], promise.m, promise.t, [&](PoolMask drawn) {
            char &isHeld = held[size_t(rank(drawn))];
            if (isHeld)
                return;
            isHeld = 1;
            --left;
            forEachSharing(
                pool, drawn, kPlacesPerBet, promise.t, [&](PoolMask bet) { --score[size_t(rank(bet))]; });
        });
    }
    return chosen;
}

} // namespace ssq

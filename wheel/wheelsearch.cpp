#include "wheel/wheelsearch.h"

#include "wheel/coversearch.h"
#include "wheel/greedywheel.h"
#include "wheel/orbitcover.h"
#include "wheel/poolsymmetry.h"
#include "wheel/wheelbounds.h"

#include <QElapsedTimer>

#include <algorithm>

namespace ssq {

namespace {

// The largest set cover the search builds, in pairs of an orbit and an
// element it covers (two ints each way): about 64 MB. Without a symmetry
// the largest pools of 中6保4 and 中6保3 pass it and are left to the
// symmetric searches, whose covers are smaller by the group's order.
constexpr qint64 kMostCoverPairs = 8'000'000;

// Steps between looks at the clock and at `cancel`.
constexpr qint64 kStepsPerLook = 256;
constexpr qint64 kReportEveryMs = 500;

std::vector<PoolMask> withoutRepeats(std::vector<PoolMask> bets)
{
    std::sort(bets.begin(), bets.end());
    bets.erase(std::unique(bets.begin(), bets.end()), bets.end());
    return bets;
}

std::vector<PoolMask> betsOf(const OrbitCover &cover, const std::vector<int> &orbits)
{
    std::vector<PoolMask> bets;
    for (const int orbit : orbits) {
        const std::vector<PoolMask> own = cover.bets(orbit);
        bets.insert(bets.end(), own.begin(), own.end());
    }
    return withoutRepeats(std::move(bets));
}

} // namespace

WheelSearchResult searchWheel(
    const WheelSearchOptions &options, const std::atomic<bool> &cancel, const WheelSearchReport &report)
{
    QElapsedTimer clock;
    clock.start();
    WheelSearchResult result;
    const int poolSize = options.poolSize;
    const WheelPromise promise = options.promise;
    result.proof.problem = wheelProblem(poolSize, {}, promise);
    if (!result.proof.problem.isEmpty())
        return result;
    result.lowerBound = wheelLowerBound(poolSize, promise);

    std::vector<PoolMask> best = greedyWheel(poolSize, promise, options.seed, &cancel);
    result.greedySize = int(best.size());
    if (!options.start.empty() && (best.empty() || options.start.size() < best.size())
        && proveWheel(poolSize, options.start, promise).kept)
        best = options.start;
    best = withoutRepeats(std::move(best));

    qint64 lastReport = 0;
    const auto tell = [&] {
        lastReport = clock.elapsed();
        if (report)
            report({ int(best.size()), result.lowerBound, lastReport, result.moves });
    };
    if (!best.empty())
        tell();
    const auto done = [&] {
        return best.empty() || int(best.size()) <= result.lowerBound || result.cancelled;
    };
    result.cancelled = cancel.load(std::memory_order_relaxed);

    // Each symmetry has its share of the limits; one whose cover is too
    // large leaves its share to those after it.
    const std::vector<PoolSymmetry> symmetries
        = options.symmetries.empty() ? symmetriesToTry(poolSize) : options.symmetries;
    const qint64 shares = qint64(symmetries.size());
    bool outOfTime = false;
    for (qint64 share = 0; share < shares && !done() && !outOfTime; ++share) {
        const std::optional<OrbitCover> cover
            = OrbitCover::make(poolSize, promise, symmetries[size_t(share)], kMostCoverPairs, &cancel);
        if (!cover)
            continue;
        const qint64 movesUntil = options.moveLimit * (share + 1) / shares;
        const qint64 timeUntil = options.timeLimitMs * (share + 1) / shares;
        std::vector<int> start;
        for (const PoolMask bet : best)
            start.push_back(cover->orbitOf(bet));
        CoverSearch search(*cover, start, options.seed + std::uint64_t(share));
        while (!done()) {
            if (options.moveLimit > 0 && result.moves >= movesUntil)
                break;
            search.step();
            ++result.moves;
            if (search.bestBets() > 0 && search.bestBets() < qint64(best.size())) {
                best = betsOf(*cover, search.best());
                tell();
            }
            if (result.moves % kStepsPerLook == 0) {
                result.cancelled = cancel.load(std::memory_order_relaxed);
                const qint64 elapsed = clock.elapsed();
                if (options.timeLimitMs > 0 && elapsed >= options.timeLimitMs)
                    outOfTime = true;
                if (options.timeLimitMs > 0 && elapsed >= timeUntil)
                    break;
                if (elapsed - lastReport >= kReportEveryMs)
                    tell();
            }
        }
    }

    result.bets = best;
    result.smallestPossible = !best.empty() && int(best.size()) <= result.lowerBound;
    result.elapsedMs = clock.elapsed();
    result.proof = proveWheel(poolSize, result.bets, promise);
    return result;
}

} // namespace ssq

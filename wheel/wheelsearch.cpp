#include "wheel/wheelsearch.h"

#include "bets/ticket.h"
#include "wheel/coversearch.h"
#include "wheel/greedywheel.h"
#include "wheel/orbitcover.h"
#include "wheel/poolsymmetry.h"
#include "wheel/wheelannealing.h"
#include "wheel/wheelbounds.h"

#include <cstddef>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>

namespace ssq {

namespace {

constexpr int kPlacesPerBet = 6;

// Steps between looks at the clock and at `cancel`.
constexpr qint64 kStepsPerLook = 16;
constexpr qint64 kReportEveryMs = 500;

std::vector<PoolMask> withoutRepeats(std::vector<PoolMask> bets)
{
    std::sort(bets.begin(), bets.end());
    bets.erase(std::unique(bets.begin(), bets.end()), bets.end());
    return bets;
}

// The annealing's temperature falls from kHottest by kCooling every
// kMovesPerCooling moves and starts again from the top below kColdest; it
// grows with the m-subsets a move can change, as those of 中6保3 change
// thousands.
constexpr double kHottest = 0.25;
constexpr double kColdest = 0.1;
constexpr double kCooling = 0.99;
constexpr qint64 kMovesPerCooling = 50'000;

// Anneals one bet fewer than `best` until `over`; each wheel found replaces
// `best`, is told, and leaves one bet fewer to anneal.
template <typename Over, typename Tell>
void anneal(int poolSize, WheelPromise promise, std::uint64_t seed, std::vector<PoolMask> &best,
    qint64 &moves, Over over, Tell tell)
{
    WheelAnnealing annealing(poolSize, promise, best, seed);
    annealing.dropLeastNeeded();
    // The m-subsets one move can change, against the 5 of 中5保5, for which
    // the temperatures were found.
    const double scale = std::sqrt(double(choose(kPlacesPerBet - 1, promise.t - 1))
        * double(choose(poolSize - kPlacesPerBet - 1, promise.m - promise.t)) / 5.0);
    double temperature = kHottest;
    while (!over()) {
        if (annealing.uncoveredCount() == 0) {
            best = withoutRepeats(annealing.bets());
            tell();
            if (best.size() <= 1)
                return;
            // Two bets made the same by the moves: the wheel is smaller than
            // the annealing's size, which starts again from it.
            if (best.size() < annealing.bets().size())
                annealing = WheelAnnealing(poolSize, promise, best, seed + std::uint64_t(moves));
            annealing.dropLeastNeeded();
        }
        annealing.step(temperature * scale);
        ++moves;
        if (moves % kMovesPerCooling == 0) {
            temperature *= kCooling;
            if (temperature < kColdest)
                temperature = kHottest;
        }
    }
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
    const auto done
        = [&] { return best.empty() || int(best.size()) <= result.lowerBound || result.cancelled; };
    result.cancelled = cancel.load(std::memory_order_relaxed);

    // Each symmetry has an equal share of the limits. Under a symmetry a wheel
    // has whole orbits of bets, so one whose order is not below the best size
    // cannot do better; without one, a cover too large to build leaves the
    // bets to the annealing.
    std::vector<PoolSymmetry> symmetries;
    for (const PoolSymmetry &symmetry :
        options.symmetries.empty() ? symmetriesToTry(poolSize) : options.symmetries) {
        if (symmetry.order() < int(best.size()))
            symmetries.push_back(symmetry);
    }
    const qint64 shares = qint64(symmetries.size());
    bool outOfTime = false;
    for (qint64 share = 0; share < shares && !done() && !outOfTime; ++share) {
        const PoolSymmetry &symmetry = symmetries[size_t(share)];
        // An equal part of what is left, so that a symmetry whose cover is
        // too large to build leaves its time to the others.
        const qint64 left = shares - share;
        const qint64 movesUntil = result.moves + (options.moveLimit - result.moves) / left;
        const qint64 startedAt = clock.elapsed();
        const qint64 timeUntil = startedAt + (options.timeLimitMs - startedAt) / left;
        // Whether this share is over; the whole search too, when the time or
        // `cancel` says so.
        const auto shareOver = [&] {
            if (options.moveLimit > 0 && result.moves >= movesUntil)
                return true;
            if (result.moves % kStepsPerLook != 0)
                return false;
            result.cancelled = cancel.load(std::memory_order_relaxed);
            const qint64 elapsed = clock.elapsed();
            outOfTime = options.timeLimitMs > 0 && elapsed >= options.timeLimitMs;
            if (elapsed - lastReport >= kReportEveryMs)
                tell();
            return result.cancelled || outOfTime || (options.timeLimitMs > 0 && elapsed >= timeUntil);
        };
        std::optional<OrbitCover> cover
            = OrbitCover::make(poolSize, promise, symmetry, options.mostCoverPairs, &cancel);
        result.cancelled = cancel.load(std::memory_order_relaxed);
        if (result.cancelled)
            break;
        if (cover) {
            std::vector<int> start;
            for (const PoolMask bet : best)
                start.push_back(cover->orbitOf(bet));
            CoverSearch search(*cover, start, options.seed + std::uint64_t(share));
            while (!done() && !shareOver()) {
                search.step();
                ++result.moves;
                if (search.bestBets() > 0 && search.bestBets() < qint64(best.size())) {
                    best = betsOf(*cover, search.best());
                    tell();
                }
            }
        } else if (symmetry.order() == 1) {
            anneal(
                poolSize, promise, options.seed + std::uint64_t(share), best, result.moves,
                [&] { return done() || shareOver(); }, tell);
        }
    }

    result.bets = best;
    result.smallestPossible = !best.empty() && int(best.size()) <= result.lowerBound;
    result.elapsedMs = clock.elapsed();
    result.proof = proveWheel(poolSize, result.bets, promise);
    return result;
}

} // namespace ssq

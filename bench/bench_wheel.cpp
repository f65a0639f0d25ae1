// The wheels of a pool, against yardsticks of the same run:
// - for 16 reds and each promise, the greedy wheel (the yardstick: its size
//   and time) and the search with a 10 s limit (its size, the lower bound,
//   and when it found its last improvement);
// - the exhaustive proof on 20 reds, for stored wheels of a few dozen to a
//   few thousand bets and for the full 复式 of 38,760 bets; goal: well under
//   100 ms for a few hundred bets;
// - the exact price of a wheel (counted by the drawn reds in the pool)
//   against every red draw settled bet by bet, on 16 reds, and alone on the
//   largest stored wheel of 20 reds.
#include "wheel/greedywheel.h"
#include "wheel/poolreds.h"
#include "wheel/storedwheels.h"
#include "wheel/wheelchances.h"
#include "wheel/wheelproof.h"
#include "wheel/wheelsearch.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kSearchMs = 10'000;
constexpr double kProofGoalMs = 100.0;

double msOf(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The median of `runs` runs of f, in milliseconds.
template <typename F> double medianMs(int runs, F f)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        f();
        times.push_back(msOf(timer));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The yardstick of the price: every red draw, every bet's matches counted,
// the drawn blue one of the player's (the one blue played here).
qint64 drawsWonAnySettled(ssq::RedSet pool, const std::vector<ssq::PoolMask> &bets)
{
    const std::vector<ssq::RedSet> reds = ssq::wheelReds(pool, bets);
    qint64 won = 0;
    for (std::uint64_t bits = 0b111111; bits < (std::uint64_t(1) << ssq::kHighestRed);) {
        const ssq::RedSet draw = bits << 1;
        bool held = false;
        bool missed = false;
        for (const ssq::RedSet bet : reds) {
            const int matched = std::popcount(draw & bet);
            held = held || ssq::prizeTier(matched, true) != ssq::kNoPrize;
            missed = missed || ssq::prizeTier(matched, false) != ssq::kNoPrize;
        }
        won += held ? 1 : 0; // the one blue played
        won += missed ? 15 : 0; // the other fifteen
        const std::uint64_t lowest = bits & -bits;
        const std::uint64_t carried = bits + lowest;
        bits = (((carried ^ bits) >> 2) / lowest) | carried;
    }
    return won;
}

ssq::RedSet firstReds(int count)
{
    ssq::RedSet pool = 0;
    for (int red = 1; red <= count; ++red)
        pool |= ssq::redBit(red);
    return pool;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);

    std::printf("16 reds        greedy (yardstick)      search, %lld s limit\n", kSearchMs / 1000);
    std::printf("promise     bets        ms     bets  lower   last found at ms   steps\n");
    for (const ssq::WheelPromise promise : ssq::kWheelPromises) {
        QElapsedTimer timer;
        timer.start();
        const std::vector<ssq::PoolMask> greedy = ssq::greedyWheel(16, promise, 1);
        const double greedyMs = msOf(timer);
        ssq::WheelSearchOptions options;
        options.poolSize = 16;
        options.promise = promise;
        options.timeLimitMs = kSearchMs;
        const std::atomic<bool> cancel { false };
        qint64 foundAt = 0;
        int lastSize = 0;
        const ssq::WheelSearchResult result
            = ssq::searchWheel(options, cancel, [&](const ssq::WheelSearchProgress &progress) {
                  if (progress.bestSize != lastSize)
                      foundAt = progress.elapsedMs;
                  lastSize = progress.bestSize;
              });
        std::printf("%-8s %7zu %9.1f %8zu %6d %18lld %7lld%s\n", qPrintable(ssq::promiseName(promise)),
            greedy.size(), greedyMs, result.bets.size(), result.lowerBound, foundAt, result.moves,
            result.proof.kept ? "" : "  PROOF FAILED");
    }

    std::printf("\nproof on 20 reds   bets   cases   median ms   goal < %.0f ms for a few hundred bets\n",
        kProofGoalMs);
    bool proofGoal = true;
    for (const ssq::WheelPromise promise : { ssq::WheelPromise { 6, 4 }, ssq::WheelPromise { 5, 4 },
             ssq::WheelPromise { 4, 4 }, ssq::WheelPromise { 6, 5 }, ssq::WheelPromise { 5, 5 } }) {
        std::vector<ssq::PoolMask> bets = ssq::storedWheel(20, promise);
        if (bets.empty())
            bets = ssq::greedyWheel(20, promise, 1);
        ssq::WheelProof proof;
        const double ms = medianMs(9, [&] { proof = ssq::proveWheel(20, bets, promise); });
        if (bets.size() <= 1000)
            proofGoal = proofGoal && ms < kProofGoalMs;
        std::printf("%-16s %6zu %7lld %11.2f%s\n", qPrintable(ssq::promiseName(promise)), bets.size(),
            proof.casesChecked, ms, proof.kept ? "" : "  NOT KEPT");
    }
    const std::vector<ssq::PoolMask> full = ssq::subsetsOfPool(20, 6);
    const double fullMs = medianMs(5, [&] { ssq::proveWheel(20, full, { 6, 5 }); });
    std::printf("%-16s %6zu %7d %11.2f\n", "复式 中6保5", full.size(), 38760, fullMs);
    std::printf("goal: %s\n", proofGoal ? "met" : "NOT MET");

    std::printf("\nprice                          bets   counted ms   every draw ms   same\n");
    const std::vector<ssq::PoolMask> sixteen = [] {
        std::vector<ssq::PoolMask> bets = ssq::storedWheel(16, { 6, 4 });
        return bets.empty() ? ssq::greedyWheel(16, { 6, 4 }, 1) : bets;
    }();
    const ssq::RedSet pool16 = firstReds(16);
    ssq::WheelPrice price16;
    const double countedMs
        = medianMs(5, [&] { price16 = ssq::wheelPrice(pool16, sixteen, ssq::blueBit(1), 1); });
    QElapsedTimer timer;
    timer.start();
    const qint64 settled = drawsWonAnySettled(pool16, sixteen);
    const double settledMs = msOf(timer);
    const bool same = settled == price16.wheel.drawsWonAny;
    std::printf("16 reds 中6保4, 1 blue       %6zu %12.2f %15.1f   %s\n", sixteen.size(), countedMs,
        settledMs, same ? "yes" : "NO");
    std::vector<ssq::PoolMask> largest = ssq::storedWheel(20, { 5, 5 });
    if (largest.empty())
        largest = ssq::greedyWheel(20, { 5, 5 }, 1);
    ssq::WheelPrice price;
    const double largestMs = medianMs(
        3, [&] { price = ssq::wheelPrice(firstReds(20), largest, ssq::blueBit(1) | ssq::blueBit(2), 1); });
    std::printf("20 reds 中5保5, 2 blues      %6zu %12.2f %15s\n", largest.size(), largestMs, "-");
    std::printf("  any prize 1 in %.2f draws (the 复式 of 38,760 bets: 1 in %.2f), %lld 元 against %lld 元\n",
        1.0 / price.wheel.chance(price.wheel.drawsWonAny), 1.0 / price.full.chance(price.full.drawsWonAny),
        price.wheel.costYuan, price.full.costYuan);
    return same ? 0 : 1;
}

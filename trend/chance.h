#pragma once

#include "trend/trendtable.h"

#include <QString>

#include <array>
#include <vector>

// Tests of chance on the draw history: does it look like what fair, independent
// draws give? Each test asks one question of a stretch of draws; the p-value
// is the chance that fair draws give a result at least as far from the
// expected as this one.
namespace ssq {

// P(X >= statistic) for X chi-square distributed with `degreesOfFreedom`.
double chiSquareUpperTail(double statistic, int degreesOfFreedom);

struct ChiSquareTest {
    double statistic = 0;
    int degreesOfFreedom = 0;
    double p = 1;
    int draws = 0;
};

// Red: equal chances for the 33 numbers. A draw holds six different numbers,
// so the counts move together and the usual statistic
// Σ (count − expected)² / expected, expected = 6·draws/33, has mean 27, not
// 32: each count varies as draws·(6/33)·(27/33), not draws·(6/33). Scaled by
// 32/27 it follows the chi-square law with 32 degrees of freedom.
ChiSquareTest redEqualChances(const TrendTable &table, int first, int count);
// Blue: one of 16 a draw, the usual statistic with 15 degrees of freedom.
ChiSquareTest blueEqualChances(const TrendTable &table, int first, int count);

// Below this p-value a result counts as a departure from chance.
inline constexpr double kDepartureLevel = 0.05;

// "0.43", "0.049", "0.003", "< 0.001": two decimals, two figures below 0.1.
QString pValueText(double p);

// Holm's correction for looking at several p-values together, in their
// order: the k-th smallest (k from 0) is multiplied by (count − k), capped at
// 1, and raised to the one before it where it would fall below. A corrected
// p below 0.05 keeps the chance of any false departure among them all under
// 5%, where one test alone of several would come out below 0.05 more often.
std::vector<double> holmCorrected(const std::vector<double> &p);

// One plain sentence on a test: "与完全随机一致（p = 0.43）", or for a
// departure its p corrected for the `testsShown` tests shown side by side
// (holmCorrected), and what that says: "偏离随机（p = 0.003；按 4 次检验校正后
// p = 0.012）：校正后仍低于 0.05，完全随机时很少出现". A corrected p is never
// below its p, so it would add nothing to a result that is no departure.
QString chanceSentence(double p, double correctedP, int testsShown);

// Omission lengths: the stretch without a number that ends where it comes
// again. For independent draws its length k has the geometric law
// P(k) = (1 − q)^k · q, q = 6/33 for a red number, 1/16 for a blue one.
struct OmissionLaw {
    // Bucket i holds lengths from lower[i] to lower[i + 1] − 1; the last is open.
    std::vector<int> lower;
    std::vector<int> observed; // how many stretches fell in each bucket
    std::vector<double> expected; // how many the geometric law expects
    int stretches = 0;
};

// Over the stretches that end with a hit inside the draws first ..
// first + count − 1, measured over the whole history; a number's first hit in
// the history has no stretch before it that can be measured.
OmissionLaw redOmissionLaw(const TrendTable &table, int first, int count);
OmissionLaw blueOmissionLaw(const TrendTable &table, int first, int count);

// Repeats from the draw before: how many of a draw's six reds the draw before
// held. For independent draws the hypergeometric law gives
// P(k) = C(6, k)·C(27, 6 − k) / C(33, 6).
inline constexpr int kRepeatBuckets = 4; // 0, 1, 2, 3 or more
std::array<double, kRepeatBuckets> repeatLaw();

struct RepeatCounts {
    std::array<int, kRepeatBuckets> observed {};
    int draws = 0; // the draws counted: those with a draw before them
};
RepeatCounts repeatCounts(const TrendTable &table, int first, int count);

// The line that closes the tests, in plain words.
QString independenceLine();

// Every test above for one stretch of draws.
struct ChanceReport {
    int draws = 0;
    ChiSquareTest red;
    ChiSquareTest blue;
    OmissionLaw redOmission;
    OmissionLaw blueOmission;
    RepeatCounts repeats;
};

// The newest `count` draws (all of them when count ≤ 0 or larger than the
// history).
ChanceReport chanceReport(const TrendTable &table, int count);

} // namespace ssq

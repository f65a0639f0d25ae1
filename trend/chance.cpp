#include "trend/chance.h"

#include "picker/filters.h"

#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/special_functions/gamma.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ssq {

namespace {

// The stretch of draws [first, end) inside the table.
struct Stretch {
    int first = 0;
    int end = 0;
    int size() const { return end - first; }
};

Stretch stretchOf(const TrendTable &table, int first, int count)
{
    const int from = std::clamp(first, 0, table.size());
    return { from, std::clamp(from + std::max(count, 0), from, table.size()) };
}

ChiSquareTest equalChances(const TrendTable &table, int first, int count, int firstSlot, int slotCount,
    int perDraw, double correction)
{
    const Stretch s = stretchOf(table, first, count);
    ChiSquareTest test;
    test.draws = s.size();
    test.degreesOfFreedom = slotCount - 1;
    if (s.size() == 0)
        return test;
    const double expected = double(perDraw) * s.size() / slotCount;
    double sum = 0;
    for (int slot = firstSlot; slot < firstSlot + slotCount; ++slot) {
        int hits = 0;
        for (int d = s.first; d < s.end; ++d)
            hits += table.holds(d, slot);
        sum += (hits - expected) * (hits - expected) / expected;
    }
    test.statistic = sum * correction;
    test.p = chiSquareUpperTail(test.statistic, test.degreesOfFreedom);
    return test;
}

OmissionLaw omissionLaw(
    const TrendTable &table, int first, int count, int firstSlot, int slotCount, double q, std::vector<int> lower)
{
    const Stretch s = stretchOf(table, first, count);
    OmissionLaw law;
    law.lower = std::move(lower);
    law.observed.assign(law.lower.size(), 0);
    law.expected.assign(law.lower.size(), 0);
    for (int slot = firstSlot; slot < firstSlot + slotCount; ++slot) {
        // The omission just before a hit is the length of the stretch it
        // ends; a first hit has none before it, and its omission before it
        // counts from the start of the history.
        bool seen = false;
        for (int d = 0; d < s.end; ++d) {
            if (!table.holds(d, slot))
                continue;
            if (seen && d >= s.first) {
                const int length = d == 0 ? 0 : table.omission[d - 1][slot];
                const auto bucket = std::upper_bound(law.lower.begin(), law.lower.end(), length) - 1;
                ++law.observed[bucket - law.lower.begin()];
                ++law.stretches;
            }
            seen = true;
        }
    }
    for (std::size_t i = 0; i < law.lower.size(); ++i) {
        // P(lower ≤ k < upper) = (1 − q)^lower − (1 − q)^upper.
        const double from = std::pow(1 - q, law.lower[i]);
        const double to = i + 1 < law.lower.size() ? std::pow(1 - q, law.lower[i + 1]) : 0.0;
        law.expected[i] = law.stretches * (from - to);
    }
    return law;
}

} // namespace

double chiSquareUpperTail(double statistic, int degreesOfFreedom)
{
    if (degreesOfFreedom <= 0)
        return 1;
    if (statistic <= 0)
        return 1;
    return boost::math::gamma_q(degreesOfFreedom / 2.0, statistic / 2.0);
}

ChiSquareTest redEqualChances(const TrendTable &table, int first, int count)
{
    constexpr double kCorrection = double(kRedNumbers - 1) / double(kRedNumbers - kRedsPerBet);
    return equalChances(table, first, count, redSlot(kLowestRed), kRedNumbers, kRedsPerBet, kCorrection);
}

ChiSquareTest blueEqualChances(const TrendTable &table, int first, int count)
{
    return equalChances(table, first, count, blueSlot(kLowestBlue), kBlueNumbers, 1, 1.0);
}

QString pValueText(double p)
{
    if (p < 0.001)
        return QStringLiteral("< 0.001");
    // Two figures below 0.1, so that 0.049 never reads as 0.05.
    if (p < 0.1)
        return QString::number(p, 'g', 2);
    return QString::number(p, 'f', 2);
}

std::vector<double> holmCorrected(const std::vector<double> &p)
{
    std::vector<std::size_t> order(p.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&p](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> corrected(p.size());
    double floor = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Raised to the one before: a smaller p never ends up with the larger
        // corrected value, and tied p-values end up with the same one.
        floor = std::max(floor, std::min(1.0, double(p.size() - k) * p[order[k]]));
        corrected[order[k]] = floor;
    }
    return corrected;
}

QString chanceSentence(double p, double correctedP, int testsShown)
{
    const auto pText = [](double value) {
        return value < 0.001 ? QStringLiteral("p < 0.001") : QStringLiteral("p = ") + pValueText(value);
    };
    if (p >= kDepartureLevel)
        return QStringLiteral("与完全随机一致（%1）").arg(pText(p));
    const QString meaning = correctedP < kDepartureLevel ? QStringLiteral("校正后仍低于 0.05，完全随机时很少出现")
                                                         : QStringLiteral("校正后不低于 0.05，完全随机时并不罕见");
    return QStringLiteral("偏离随机（%1；按 %2 次检验校正后 %3）：%4")
        .arg(pText(p))
        .arg(testsShown)
        .arg(pText(correctedP), meaning);
}

OmissionLaw redOmissionLaw(const TrendTable &table, int first, int count)
{
    return omissionLaw(table, first, count, redSlot(kLowestRed), kRedNumbers,
        double(kRedsPerBet) / kRedNumbers, { 0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 15, 20 });
}

OmissionLaw blueOmissionLaw(const TrendTable &table, int first, int count)
{
    return omissionLaw(table, first, count, blueSlot(kLowestBlue), kBlueNumbers, 1.0 / kBlueNumbers,
        { 0, 5, 10, 15, 20, 30, 40, 60 });
}

std::array<double, kRepeatBuckets> repeatLaw()
{
    using boost::math::binomial_coefficient;
    const double all = binomial_coefficient<double>(kRedNumbers, kRedsPerBet);
    std::array<double, kRepeatBuckets> law {};
    for (int k = 0; k <= kRedsPerBet; ++k) {
        const double ways = binomial_coefficient<double>(kRedsPerBet, k)
            * binomial_coefficient<double>(kRedNumbers - kRedsPerBet, kRedsPerBet - k);
        law[std::min(k, kRepeatBuckets - 1)] += ways / all;
    }
    return law;
}

RepeatCounts repeatCounts(const TrendTable &table, int first, int count)
{
    const Stretch s = stretchOf(table, first, count);
    RepeatCounts counts;
    for (int d = std::max(s.first, 1); d < s.end; ++d) {
        const int repeats = repeatCount(table.draws[d].numbers.reds, table.draws[d - 1].numbers.reds);
        ++counts.observed[std::min(repeats, kRepeatBuckets - 1)];
        ++counts.draws;
    }
    return counts;
}

QString independenceLine()
{
    return QStringLiteral("每一期开奖都与之前各期无关：热号、冷号和久未出现的号码只描述过去，不预示下一期。");
}

ChanceReport chanceReport(const TrendTable &table, int count)
{
    const int draws = count <= 0 ? table.size() : std::min(count, table.size());
    const int first = table.size() - draws;
    ChanceReport report;
    report.draws = draws;
    report.red = redEqualChances(table, first, draws);
    report.blue = blueEqualChances(table, first, draws);
    report.redOmission = redOmissionLaw(table, first, draws);
    report.blueOmission = blueOmissionLaw(table, first, draws);
    report.repeats = repeatCounts(table, first, draws);
    return report;
}

} // namespace ssq

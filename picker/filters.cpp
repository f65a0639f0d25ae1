#include "picker/filters.h"

#include "draws/betnumbers.h"
#include "draws/drawline.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace ssq {

namespace {

constexpr qsizetype kRedTextLength = drawline::kRedsLength; // six two-digit texts and five spaces

// Sets of numbers sharing a property, indexed by that property.
template <int N, typename Key> constexpr std::array<RedSet, N> setsBy(Key key)
{
    std::array<RedSet, N> sets {};
    for (int n = kLowestRed; n <= kHighestRed; ++n)
        sets[key(n)] |= redBit(n);
    return sets;
}

constexpr RedSet kEven = setsBy<2>([](int n) { return n % 2; })[0];
constexpr auto kByResidue = setsBy<3>([](int n) { return n % 3; });
constexpr auto kByFirstDigit = setsBy<4>([](int n) { return n / 10; });
constexpr auto kBySecondDigit = setsBy<10>([](int n) { return n % 10; });

template <std::size_t N> bool noneMoreThan(RedSet candidate, const std::array<RedSet, N> &sets, int limit)
{
    for (RedSet s : sets) {
        if (redCount(candidate & s) > limit)
            return false;
    }
    return true;
}

// The filters that look only at which numbers a candidate holds.
bool oddEvenPasses(RedSet c)
{
    const int evens = evenCount(c);
    return evens >= 2 && evens <= 4;
}

bool residuesPass(RedSet c)
{
    return noneMoreThan(c, kByResidue, 4);
}

// The first character of a number text is its tens digit, the second its
// units digit.
bool tensDigitsPass(RedSet c)
{
    return noneMoreThan(c, kByFirstDigit, 3);
}

bool unitsDigitsPass(RedSet c)
{
    return noneMoreThan(c, kBySecondDigit, 2);
}

// A red text holds exactly the numbers of numbersInText(), so the count of
// the candidate's texts found in the newest red text is a set intersection.
bool repeatsPass(RedSet c, RedSet newest)
{
    const int repeats = repeatCount(c, newest);
    return repeats >= 1 && repeats <= 3;
}

// The filters on values in ascending order.
struct Values {
    std::array<int, kRedsPerBet> value {};
    std::array<int, kRedsPerBet - 1> gap {};
    int sum = 0;
};

Values valuesOf(RedSet candidate)
{
    Values v;
    int at = 0;
    for (RedSet rest = candidate; rest != 0 && at < kRedsPerBet; rest &= rest - 1) {
        v.value[at] = std::countr_zero(rest);
        ++at;
    }
    v.sum = redSum(candidate);
    for (int i = 0; i + 1 < kRedsPerBet; ++i)
        v.gap[i] = v.value[i + 1] - v.value[i];
    return v;
}

bool sumPasses(const Values &v)
{
    return v.sum >= 75 && v.sum <= 129;
}

bool equalGapsPass(const Values &v)
{
    for (int g : v.gap) {
        if (std::count(v.gap.begin(), v.gap.end(), g) > 3)
            return false;
    }
    return true;
}

bool gapSizesPass(const Values &v)
{
    int small = 0;
    int medium = 0;
    for (int g : v.gap) {
        small += g <= 6;
        medium += g >= 7 && g <= 10;
    }
    const int large = kRedsPerBet - 1 - small - medium;
    return small >= 3 && small <= 4 && medium <= 1 && large <= 1;
}

bool passes(Filter filter, RedSet c, const Values &v, RedSet newest, const EarlierDraws &history)
{
    switch (filter) {
    case Filter::Sum:
        return sumPasses(v);
    case Filter::OddEven:
        return oddEvenPasses(c);
    case Filter::Residues:
        return residuesPass(c);
    case Filter::EqualGaps:
        return equalGapsPass(v);
    case Filter::GapSizes:
        return gapSizesPass(v);
    case Filter::TensDigits:
        return tensDigitsPass(c);
    case Filter::UnitsDigits:
        return unitsDigitsPass(c);
    case Filter::Repeats:
        return repeatsPass(c, newest);
    case Filter::History:
        return !history.contains(c);
    case Filter::None:
    case Filter::NotACandidate:
        break;
    }
    return false;
}

constexpr Filter kFilterOrder[] = {
    Filter::Sum,
    Filter::OddEven,
    Filter::Residues,
    Filter::EqualGaps,
    Filter::GapSizes,
    Filter::TensDigits,
    Filter::UnitsDigits,
    Filter::Repeats,
    Filter::History,
};

// Count profiles. A lane holds a count of at most 6 in 4 bits. A lane passes
// when its count is at most its limit; adding 7 - limit sets the lane's top
// bit exactly when the count exceeds it, without carrying into the next lane.
// Two-sided limits become two upper limits on six numbers: 2 to 4 even means
// at most 4 even and at most 4 odd; 1 to 3 repeats means at most 3 repeats and
// at most 5 others.
constexpr int kLaneBits = 4;
constexpr quint64 kLaneOne = 1;
constexpr int kEvenLane = 0;
constexpr int kOddLane = 1;
constexpr int kResidueLane = 2; // 3 lanes
constexpr int kFirstDigitLane = 5; // 4 lanes
constexpr int kRepeatLane = 9;
constexpr int kOtherLane = 10;
constexpr int kCountLanes = 11;
constexpr int kUnitsLanes = 10;

constexpr quint64 lanesOf(std::initializer_list<std::pair<int, int>> limits)
{
    quint64 bias = 0;
    for (auto [lane, limit] : limits)
        bias |= quint64(7 - limit) << (kLaneBits * lane);
    return bias;
}

constexpr quint64 highBits(int lanes)
{
    quint64 bits = 0;
    for (int lane = 0; lane < lanes; ++lane)
        bits |= quint64(8) << (kLaneBits * lane);
    return bits;
}

constexpr quint64 kCountsBias = lanesOf({ { kEvenLane, 4 }, { kOddLane, 4 }, { kResidueLane, 4 },
    { kResidueLane + 1, 4 }, { kResidueLane + 2, 4 }, { kFirstDigitLane, 3 }, { kFirstDigitLane + 1, 3 },
    { kFirstDigitLane + 2, 3 }, { kFirstDigitLane + 3, 3 }, { kRepeatLane, 3 }, { kOtherLane, 5 } });
constexpr quint64 kCountsHighBits = highBits(kCountLanes);
constexpr quint64 kUnitsBias = [] {
    quint64 bias = 0;
    for (int lane = 0; lane < kUnitsLanes; ++lane)
        bias |= quint64(7 - 2) << (kLaneBits * lane);
    return bias;
}();
constexpr quint64 kUnitsHighBits = highBits(kUnitsLanes);

// Spots that could hold a candidate red text. In a line of the draw-line
// shape (hasDrawLineShape: its length, with ":", "…" and "+" at their places)
// those three characters leave only one stretch of 17 characters free: the
// red field. A candidate red text holds digits and spaces only, so in such a
// line it can stand there or nowhere. Other lines are searched at every
// position.

// The set whose red text is exactly `window` (17 characters), or 0 when no
// candidate's red text reads like that.
RedSet setOfRedText(QStringView window)
{
    RedSet set = 0;
    int previous = 0;
    for (int i = 0; i < kRedsPerBet; ++i) {
        if (i > 0 && window[3 * i - 1] != u' ')
            return 0;
        const int value = numberValue(window.sliced(3 * i, 2));
        if (value <= previous) // not a number text, or not ascending
            return 0;
        set |= redBit(value);
        previous = value;
    }
    return set;
}

// A candidate red text holds no line break, so it occurs in the joined
// history text exactly when it occurs within one line.
std::shared_ptr<const std::vector<RedSet>> indexOf(const QStringList &lines)
{
    auto index = std::make_shared<std::vector<RedSet>>();
    index->reserve(lines.size());
    for (const QString &line : lines) {
        const QStringView view(line);
        if (hasDrawLineShape(view)) {
            if (const RedSet set = setOfRedText(drawline::redsField(view)))
                index->push_back(set);
            continue;
        }
        for (qsizetype at = 0; at + kRedTextLength <= view.size(); ++at) {
            if (const RedSet set = setOfRedText(view.sliced(at, kRedTextLength)))
                index->push_back(set);
        }
    }
    std::sort(index->begin(), index->end());
    index->erase(std::unique(index->begin(), index->end()), index->end());
    return index;
}

// The list last indexed on this thread. Holding a copy keeps its data shared,
// so a caller's list with the same data pointer and size is the same list
// with the same content: any change would have detached it first.
struct IndexCache {
    QStringList lines;
    std::shared_ptr<const std::vector<RedSet>> index;
};

thread_local IndexCache lastIndexed;

} // namespace

int redSum(RedSet set)
{
    int sum = 0;
    for (RedSet rest = set; rest != 0; rest &= rest - 1)
        sum += std::countr_zero(rest);
    return sum;
}

int evenCount(RedSet set)
{
    return redCount(set & kEven);
}

int repeatCount(RedSet set, RedSet previous)
{
    return redCount(set & previous);
}

RedSet candidateSet(const QStringList &candidate)
{
    if (candidate.size() != kRedsPerBet)
        return 0;
    RedSet set = 0;
    int previous = 0;
    for (const QString &text : candidate) {
        const int value = numberValue(text);
        if (value <= previous)
            return 0;
        set |= redBit(value);
        previous = value;
    }
    return set;
}

EarlierDraws::EarlierDraws(const QStringList &lines)
{
    IndexCache &cache = lastIndexed;
    if (!cache.index || cache.lines.constData() != lines.constData() || cache.lines.size() != lines.size()) {
        cache.index = indexOf(lines);
        cache.lines = lines;
    }
    m_index = cache.index;
}

bool EarlierDraws::contains(RedSet candidate) const
{
    return std::binary_search(m_index->begin(), m_index->end(), candidate);
}

Filter rejectingFilter(RedSet candidate, RedSet newest, const EarlierDraws &history)
{
    const Values values = valuesOf(candidate);
    for (Filter filter : kFilterOrder) {
        if (!passes(filter, candidate, values, newest, history))
            return filter;
    }
    return Filter::None;
}

CountProfile countProfile(RedSet part, RedSet newest)
{
    CountProfile profile;
    for (RedSet rest = part; rest != 0; rest &= rest - 1) {
        const int n = std::countr_zero(rest);
        profile.counts += kLaneOne << (kLaneBits * (n % 2 == 0 ? kEvenLane : kOddLane));
        profile.counts += kLaneOne << (kLaneBits * (kResidueLane + n % 3));
        profile.counts += kLaneOne << (kLaneBits * (kFirstDigitLane + n / 10));
        profile.counts += kLaneOne << (kLaneBits * ((newest & redBit(n)) ? kRepeatLane : kOtherLane));
        profile.units += kLaneOne << (kLaneBits * (n % 10));
        profile.sum += n;
    }
    return profile;
}

bool countsPass(const CountProfile &profile)
{
    return ((profile.counts + kCountsBias) & kCountsHighBits) == 0
        && ((profile.units + kUnitsBias) & kUnitsHighBits) == 0 && profile.sum >= 75 && profile.sum <= 129;
}

bool gapsPass(RedSet candidate)
{
    const Values values = valuesOf(candidate);
    return gapSizesPass(values) && equalGapsPass(values);
}

bool passesFiltersBeforeHistory(RedSet c, RedSet newest)
{
    return countsPass(countProfile(c, newest)) && gapsPass(c);
}

bool passesAllFilters(RedSet c, RedSet newest, const EarlierDraws &history)
{
    return passesFiltersBeforeHistory(c, newest) && !history.contains(c);
}

Filter rejectingFilter(const QStringList &candidate, const QString &newestReds, const QStringList &history)
{
    const RedSet set = candidateSet(candidate);
    if (set == 0)
        return Filter::NotACandidate;
    return rejectingFilter(set, numbersInText(newestReds), EarlierDraws(history));
}

bool pass_filters(const QStringList &candidate, const QString &newestReds, const QStringList &history)
{
    return rejectingFilter(candidate, newestReds, history) == Filter::None;
}

bool passesFilter(
    Filter filter, const QStringList &candidate, const QString &newestReds, const QStringList &history)
{
    const RedSet set = candidateSet(candidate);
    if (set == 0)
        return false;
    return passes(filter, set, valuesOf(set), numbersInText(newestReds), EarlierDraws(history));
}

} // namespace ssq

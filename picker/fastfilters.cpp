#include "picker/fastfilters.h"

#include "picker/filters.h"

#include <bit>
#include <initializer_list>
#include <utility>

namespace ssq {

namespace {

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

} // namespace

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

bool passesFiltersBeforeHistory(RedSet c, RedSet newest)
{
    return countsPass(countProfile(c, newest)) && gapsPass(c);
}

bool passesAllFilters(RedSet c, RedSet newest, const EarlierDraws &history)
{
    return passesFiltersBeforeHistory(c, newest) && !history.contains(c);
}

} // namespace ssq

#pragma once

#include "draws/rednumbers.h"
#include "picker/earlierdraws.h"

#include <QtGlobal>

// The filters' verdict for the generator, which asks it of millions of
// candidates: the same pass or fail as the readable rules of filters.h, with
// the counting filters done as sums of small counters packed in one word.
namespace ssq {

// The same verdict as rejectingFilter() == Filter::None (filters.h), reached
// faster: the cheapest checks come first, since only pass or fail matters.
bool passesAllFilters(RedSet candidate, RedSet newest, const EarlierDraws &history);

// Filters 1 to 8 only: the verdict of passesAllFilters() leaving 历史 aside.
bool passesFiltersBeforeHistory(RedSet candidate, RedSet newest);

// Filters 1 to 8 split for a walk through many candidates made of parts.
// Filters 1, 2, 3, 6, 7 and 8 only count: how many values are even, odd, of
// each residue, of each first and second digit, in the newest draw or not, and
// their sum. Those counts add up over disjoint parts, so the profile of a
// candidate is the sum of its parts' profiles, worked out once per part.
// Filters 4 and 5 need the values in order and are checked on the candidate.
struct CountProfile {
    quint64 counts = 0; // 4-bit lanes, one per counted property but the second digit
    quint64 units = 0; // 4-bit lanes, one per second digit
    int sum = 0;

    CountProfile operator+(const CountProfile &other) const
    {
        return { counts + other.counts, units + other.units, sum + other.sum };
    }
};

CountProfile countProfile(RedSet part, RedSet newest);
// For six numbers: filters 1, 2, 3, 6, 7 and 8.
bool countsPass(const CountProfile &profile);

} // namespace ssq

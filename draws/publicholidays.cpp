#include "draws/publicholidays.h"

#include <algorithm>
#include <array>

namespace ssq {

namespace {

struct DayRange {
    QDate first;
    QDate last;
    bool springFestival = false;
};

// From the State Council's notices; see the header.
const std::array kHolidays {
    // 2025
    DayRange { { 2025, 1, 1 }, { 2025, 1, 1 } },
    DayRange { { 2025, 1, 28 }, { 2025, 2, 4 }, true },
    DayRange { { 2025, 4, 4 }, { 2025, 4, 6 } },
    DayRange { { 2025, 5, 1 }, { 2025, 5, 5 } },
    DayRange { { 2025, 5, 31 }, { 2025, 6, 2 } },
    DayRange { { 2025, 10, 1 }, { 2025, 10, 8 } },
    // 2026
    DayRange { { 2026, 1, 1 }, { 2026, 1, 3 } },
    DayRange { { 2026, 2, 15 }, { 2026, 2, 23 }, true },
    DayRange { { 2026, 4, 4 }, { 2026, 4, 6 } },
    DayRange { { 2026, 5, 1 }, { 2026, 5, 5 } },
    DayRange { { 2026, 6, 19 }, { 2026, 6, 21 } },
    DayRange { { 2026, 9, 25 }, { 2026, 9, 27 } },
    DayRange { { 2026, 10, 1 }, { 2026, 10, 7 } },
};

// Weekend days worked in place of a holiday (调休上班).
const std::array kWorkedWeekendDays {
    QDate(2025, 1, 26), QDate(2025, 2, 8), QDate(2025, 4, 27), QDate(2025, 9, 28), QDate(2025, 10, 11),
    QDate(2026, 1, 4), QDate(2026, 2, 14), QDate(2026, 2, 28), QDate(2026, 5, 9), QDate(2026, 9, 20),
    QDate(2026, 10, 10),
};

} // namespace

bool isPublicHoliday(const QDate &day)
{
    return std::any_of(kHolidays.begin(), kHolidays.end(),
        [&](const DayRange &range) { return day >= range.first && day <= range.last; });
}

bool isWorkingDay(const QDate &day)
{
    if (isPublicHoliday(day))
        return false;
    if (std::find(kWorkedWeekendDays.begin(), kWorkedWeekendDays.end(), day) != kWorkedWeekendDays.end())
        return true;
    return day.dayOfWeek() <= 5;
}

bool isSpringFestivalHoliday(const QDate &day)
{
    return std::any_of(kHolidays.begin(), kHolidays.end(),
        [&](const DayRange &range) { return range.springFestival && day >= range.first && day <= range.last; });
}

int lastHolidayYear()
{
    return kHolidays.back().last.year();
}

} // namespace ssq

#include "bets/claimrules.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>

namespace ssq {

namespace {

struct DayRange {
    QDate first;
    QDate last;
};

// From the State Council's notices; see the header.
const std::array kHolidays {
    // 2025
    DayRange { { 2025, 1, 1 }, { 2025, 1, 1 } },
    DayRange { { 2025, 1, 28 }, { 2025, 2, 4 } },
    DayRange { { 2025, 4, 4 }, { 2025, 4, 6 } },
    DayRange { { 2025, 5, 1 }, { 2025, 5, 5 } },
    DayRange { { 2025, 5, 31 }, { 2025, 6, 2 } },
    DayRange { { 2025, 10, 1 }, { 2025, 10, 8 } },
    // 2026
    DayRange { { 2026, 1, 1 }, { 2026, 1, 3 } },
    DayRange { { 2026, 2, 15 }, { 2026, 2, 23 } },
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

QString yuan(qint64 fen)
{
    const QLocale locale(QLocale::English); // thousands with commas, whatever the system's locale
    if (fen % 100 == 0)
        return locale.toString(fen / 100);
    return locale.toString(double(fen) / 100.0, 'f', 2);
}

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

int lastHolidayYear()
{
    return kHolidays.back().last.year();
}

ClaimDeadline claimDeadline(const QDate &drawDate)
{
    ClaimDeadline deadline { drawDate.addDays(kClaimDays - 1) };
    if (isPublicHoliday(deadline.lastDay)) {
        deadline.extended = true;
        do
            deadline.lastDay = deadline.lastDay.addDays(1);
        while (!isWorkingDay(deadline.lastDay));
    }
    return deadline;
}

QString claimDeadlineText(const QDate &drawDate, const QDate &today)
{
    const ClaimDeadline deadline = claimDeadline(drawDate);
    const qint64 daysLeft = today.daysTo(deadline.lastDay);
    if (daysLeft < 0)
        return QStringLiteral("已过兑奖期");
    const QString day = deadline.lastDay.toString(Qt::ISODate);
    const QString left = daysLeft == 0 ? QStringLiteral("今天截止") : QStringLiteral("还有 %1 天").arg(daysLeft);
    return QStringLiteral("兑奖截止 %1%2，%3（以兑奖地公告为准）")
        .arg(day, deadline.extended ? QStringLiteral("（节假日顺延）") : QString(), left);
}

qint64 afterTaxFen(qint64 prize)
{
    return prize > kTaxFreePrize ? prize * 80 : prize * 100;
}

QString afterTaxText(qint64 prize, qint64 bets)
{
    if (prize <= kTaxFreePrize || bets <= 0)
        return {};
    return QStringLiteral("税后 %1 元").arg(yuan(afterTaxFen(prize) * bets));
}

} // namespace ssq

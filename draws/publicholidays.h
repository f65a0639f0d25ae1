#pragma once

#include <QDate>

// The public holidays the State Council announced (国务院办公厅关于2025年 /
// 2026年部分节假日安排的通知, 国办发明电〔2024〕12号 of 2024-11-12 and the
// notice of 2025-11-04), and the weekend days worked in their place. A year
// after the table's last is not known: its days count by the weekday alone.
// The claim rules read the working days from it; the calendar reads the
// Spring Festival, when no draw is held.
namespace ssq {

bool isPublicHoliday(const QDate &day);
bool isWorkingDay(const QDate &day);
// A day of the Spring Festival holiday, as the table gives it.
bool isSpringFestivalHoliday(const QDate &day);
// The last year the holiday table covers.
int lastHolidayYear();

} // namespace ssq

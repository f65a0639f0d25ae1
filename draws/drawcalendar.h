#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

// When draws happen, in China time whatever the computer's zone: every
// Tuesday, Thursday and Sunday at 21:15, and sales for a draw close at 20:00
// on its day. Breaks in the rhythm (the Spring Festival pause) are not known
// here; rules that rest on the calendar only ever ask "at least", never
// "exactly".
namespace ssq::calendar {

// The year of the first draw (2003001). No record, start year or year page
// lies before it.
inline constexpr int kFirstDrawYear = 2003;

// China's offset from UTC: eight hours, the whole year.
inline constexpr int kChinaOffsetSeconds = 8 * 3600;

inline const QTime kSalesClose { 20, 0 };
inline const QTime kDrawTime { 21, 15 };

// Asia/Shanghai, or UTC+8 where the system has no zone data (China has kept
// UTC+8 without daylight saving since 1991, so the two agree on every draw).
QTimeZone chinaTimeZone();

// The moment in China time, for reading its date and time of day.
QDateTime inChinaTime(const QDateTime &moment);
QDateTime chinaNow();
QDate chinaToday();
// The newest year a draw may carry: next year, as China counts it. A later
// year on a page, in a file or typed is a fault.
int lastDrawYear();

bool isDrawDay(const QDate &day);
// The first draw day after `day`, or `day` itself when `orSameDay`.
QDate nextDrawDay(const QDate &day, bool orSameDay = false);

// A draw day on which no draw is held: the Spring Festival, as the built-in
// table of public holidays gives it (draws/publicholidays.h). A year the
// table does not cover has no pause known here.
bool isPauseDay(const QDate &day);
// nextDrawDay() passing over the pause.
QDate nextHeldDrawDay(const QDate &day, bool orSameDay = false);
// How many draw days lie after `from` up to and including `to`; 0 when `to`
// is not after `from`.
int drawDaysBetween(const QDate &from, const QDate &to);

// The newest draw day whose result should be out by `moment` (China time):
// its day from 21:45, else the draw day before.
QDate lastDrawnDay(const QDateTime &moment);

// The draw day whose sales `moment` falls in: its day when before 20:00 China
// time on a draw day, else the next draw day.
QDate salesDrawDay(const QDateTime &moment);
// The last sales close at or before `moment`.
QDateTime lastSalesClose(const QDateTime &moment);

// The issue a text names: seven digits ("2026097"), or five, the year less
// its century ("26097"). Nothing for any other text, or number 000.
std::optional<int> issueOfText(QStringView text);

// The year and the number of a seven-digit issue: 2026 and 97 for
// 2026097; and the issue of a year's number.
int issueYear(int issue);
int issueNumber(int issue);
int issueOf(int year, int number);

// The issue of the draw after `issue` (2026096) drawn on `drawn`: the same
// year's next number, or the new year's 001 when the next draw day falls in
// the next year.
int nextIssue(int issue, const QDate &drawn);

// Why a draw `issue` dated `date` cannot follow the newest draw held
// (`newestIssue` on `newestDate`; 0 and a null date for an empty history),
// or an empty text when it can. `today` is China time's today.
//
// - The issue's year is the date's year.
// - The date is not after today, and after the newest held draw's date.
// - A draw k issues after the newest one held is at least k draw days after
//   it (a draw on another weekday counts its own day); a gap is allowed,
//   since a player may bring in only the latest draw.
// - A draw older than the newest one held is refused: the history only grows
//   at its end.
QString drawFitReason(int issue, const QDate &date, int newestIssue, const QDate &newestDate,
    const QDate &today);

} // namespace ssq::calendar

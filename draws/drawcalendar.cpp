#include "draws/drawcalendar.h"

#include "draws/publicholidays.h"

#include <algorithm>

namespace ssq::calendar {

namespace {

int yearOf(int issue)
{
    return issue / 1000;
}

int numberOf(int issue)
{
    return issue % 1000;
}

} // namespace

std::optional<int> issueOfText(QStringView text)
{
    text = text.trimmed();
    if ((text.size() != 7 && text.size() != 5)
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    const int value = text.toInt();
    const int issue = text.size() == 7 ? value : issueOf(2000 + value / 1000, value % 1000);
    if (numberOf(issue) == 0)
        return std::nullopt;
    return issue;
}

int issueYear(int issue)
{
    return yearOf(issue);
}

int issueNumber(int issue)
{
    return numberOf(issue);
}

int issueOf(int year, int number)
{
    return year * 1000 + number;
}

QTimeZone chinaTimeZone()
{
    static const QTimeZone zone = [] {
        QTimeZone shanghai(QByteArrayLiteral("Asia/Shanghai"));
        return shanghai.isValid() ? shanghai : QTimeZone(kChinaOffsetSeconds);
    }();
    return zone;
}

QDateTime inChinaTime(const QDateTime &moment)
{
    return moment.toTimeZone(chinaTimeZone());
}

QDateTime chinaNow()
{
    return inChinaTime(QDateTime::currentDateTimeUtc());
}

QDate chinaToday()
{
    return chinaNow().date();
}

int lastDrawYear()
{
    return chinaToday().year() + 1;
}

bool isDrawDay(const QDate &day)
{
    const int weekday = day.dayOfWeek();
    return weekday == Qt::Tuesday || weekday == Qt::Thursday || weekday == Qt::Sunday;
}

QDate nextDrawDay(const QDate &day, bool orSameDay)
{
    QDate next = orSameDay ? day : day.addDays(1);
    while (!isDrawDay(next))
        next = next.addDays(1);
    return next;
}

bool isPauseDay(const QDate &day)
{
    return isDrawDay(day) && isSpringFestivalHoliday(day);
}

QDate nextHeldDrawDay(const QDate &day, bool orSameDay)
{
    QDate next = nextDrawDay(day, orSameDay);
    while (isPauseDay(next))
        next = nextDrawDay(next);
    return next;
}

int drawDaysBetween(const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || to <= from)
        return 0;
    // Three draw days a week; count whole weeks, then the rest day by day.
    const qint64 days = from.daysTo(to);
    const qint64 weeks = days / 7;
    int count = int(weeks * 3);
    for (QDate d = from.addDays(weeks * 7 + 1); d <= to; d = d.addDays(1))
        count += isDrawDay(d) ? 1 : 0;
    return count;
}

QDate lastDrawnDay(const QDateTime &moment)
{
    // The result is announced about half an hour after the draw.
    static const QTime announced = kDrawTime.addSecs(30 * 60);
    const QDateTime china = inChinaTime(moment);
    QDate day = china.date();
    if (isDrawDay(day) && china.time() >= announced)
        return day;
    do
        day = day.addDays(-1);
    while (!isDrawDay(day));
    return day;
}

QDate salesDrawDay(const QDateTime &moment)
{
    const QDateTime china = inChinaTime(moment);
    return nextDrawDay(china.date(), china.time() < kSalesClose);
}

QDateTime lastSalesClose(const QDateTime &moment)
{
    const QDateTime china = inChinaTime(moment);
    QDate day = china.date();
    if (!isDrawDay(day) || china.time() < kSalesClose) {
        day = day.addDays(-1);
        while (!isDrawDay(day))
            day = day.addDays(-1);
    }
    return QDateTime(day, kSalesClose, chinaTimeZone());
}

int nextIssue(int issue, const QDate &drawn)
{
    if (drawn.isValid() && nextDrawDay(drawn).year() > yearOf(issue))
        return issueOf(yearOf(issue) + 1, 1);
    return issue + 1;
}

QString drawFitReason(int issue, const QDate &date, int newestIssue, const QDate &newestDate,
    const QDate &today)
{
    if (yearOf(issue) != date.year())
        return QStringLiteral("日期与期号年份不符");
    if (date > today)
        return QStringLiteral("开奖日期 %1 还没到").arg(date.toString(Qt::ISODate));
    if (newestIssue == 0)
        return {};
    if (issue < newestIssue)
        return QStringLiteral("早于历史中最新的 %1 期，只能补在其后").arg(newestIssue);
    if (newestDate.isValid() && date <= newestDate)
        return QStringLiteral("开奖日期不晚于历史中最新的 %1 期（%2）")
            .arg(newestIssue)
            .arg(newestDate.toString(Qt::ISODate));
    // Draws between the two: within one year the numbers say how many; into
    // a later year, at least the new year's draws up to this one.
    // A draw held on another day (a few were, when a holiday moved them)
    // counts that day as one more.
    const int between = yearOf(issue) == yearOf(newestIssue) ? issue - newestIssue : numberOf(issue);
    const int days = drawDaysBetween(newestDate, date) + (isDrawDay(date) ? 0 : 1);
    if (newestDate.isValid() && days < between)
        return QStringLiteral("%1 期在 %2 期之后 %3 期，开奖日期 %4 却太早")
            .arg(issue)
            .arg(newestIssue)
            .arg(between)
            .arg(date.toString(Qt::ISODate));
    return {};
}

} // namespace ssq::calendar

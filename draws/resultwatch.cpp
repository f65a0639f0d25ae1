#include "draws/resultwatch.h"

#include "draws/drawcalendar.h"

namespace ssq::resultwatch {

namespace {

QDateTime chinaAt(const QDate &day, const QTime &time)
{
    return QDateTime(day, time, calendar::chinaTimeZone());
}

} // namespace

Step step(const QDateTime &now, const std::optional<HeldDraw> &newest, const QDateTime &lastStart)
{
    const QDateTime china = calendar::inChinaTime(now);
    const QDate today = china.date();
    const bool drawIn = newest && newest->date >= today;
    const QDateTime until = chinaAt(today, kUntil);
    // The next evening to watch, when tonight's is over or not one.
    // No draw is held in a pause, and none is looked for.
    const Step nextEvening { false, chinaAt(calendar::nextHeldDrawDay(today), kFrom) };
    if (!calendar::isDrawDay(today) || calendar::isPauseDay(today) || drawIn || china >= until)
        return nextEvening;

    const QDateTime from = chinaAt(today, kFrom);
    if (china < from)
        return { false, from };
    const bool due = !lastStart.isValid() || lastStart > now || lastStart.secsTo(now) >= kEverySeconds;
    const QDateTime again = calendar::inChinaTime((due ? now : lastStart).addSecs(kEverySeconds));
    return again < until ? Step { due, again } : Step { due, nextEvening.lookAgainAt };
}

} // namespace ssq::resultwatch

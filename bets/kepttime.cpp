#include "bets/kepttime.h"

#include "draws/drawcalendar.h"

#include <QTimeZone>

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

const QString kDateFormat = u"yyyy-MM-dd"_s;
const QString kTimeFormat = u"HH:mm"_s;
constexpr qsizetype kClockLength = 5; // "15:02"
constexpr qsizetype kOffsetLength = 6; // "+08:00"
constexpr int kLargestOffsetHours = 14; // Kiribati; no zone is further from UTC

bool isDigits(QByteArrayView text)
{
    return !text.isEmpty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Seconds ahead of UTC of "+08:00" or "-07:00"; nothing for any other text.
std::optional<int> offsetSeconds(QByteArrayView text)
{
    if (text.size() != kOffsetLength || (text[0] != '+' && text[0] != '-') || text[3] != ':')
        return std::nullopt;
    const QByteArrayView hours = text.sliced(1, 2);
    const QByteArrayView minutes = text.sliced(4, 2);
    if (!isDigits(hours) || !isDigits(minutes))
        return std::nullopt;
    const int h = hours.toInt();
    const int m = minutes.toInt();
    if (h > kLargestOffsetHours || m > 59 || (h == kLargestOffsetHours && m != 0))
        return std::nullopt;
    const int seconds = (h * 60 + m) * 60;
    return text[0] == '-' ? -seconds : seconds;
}

} // namespace

QString keptTimeText(const QDateTime &moment)
{
    const int offset = moment.offsetFromUtc();
    const int minutes = qAbs(offset) / 60;
    return moment.toString(kDateFormat) + u' ' + moment.toString(kTimeFormat) + (offset < 0 ? u'-' : u'+')
        + u"%1:%2"_s.arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
}

QDateTime readKeptTime(QByteArrayView date, QByteArrayView time)
{
    if (time.size() < kClockLength)
        return {};
    const QDate day = QDate::fromString(QString::fromLatin1(date), kDateFormat);
    const QTime clock = QTime::fromString(QString::fromLatin1(time.first(kClockLength)), kTimeFormat);
    if (!day.isValid() || !clock.isValid())
        return {};
    if (time.size() == kClockLength)
        return QDateTime(day, clock, calendar::chinaTimeZone());
    const std::optional<int> offset = offsetSeconds(time.sliced(kClockLength));
    if (!offset)
        return {};
    return QDateTime(day, clock, QTimeZone(*offset));
}

QDateTime keptTime(const QDateTime &now)
{
    const QDateTime china = calendar::inChinaTime(now);
    return QDateTime(
        china.date(), QTime(china.time().hour(), china.time().minute()), calendar::chinaTimeZone());
}

} // namespace ssq

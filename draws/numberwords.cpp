#include "draws/numberwords.h"

#include "draws/drawline.h"

namespace ssq {

namespace {

bool isColon(QChar c)
{
    return c == u':' || c == u'：';
}

qsizetype digitsFrom(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && isAsciiDigit(text[end]))
        ++end;
    return end - at;
}

// The length of a time of day at `at` (h:mm, hh:mm or hh:mm:ss, each part
// in range), or 0. A longer run of digits before the colon (the history
// file's "2026096:") is no time.
qsizetype timeOfDayAt(QStringView text, qsizetype at)
{
    const qsizetype hours = digitsFrom(text, at);
    if (hours < 1 || hours > 2)
        return 0;
    qsizetype end = at + hours;
    int parts = 1;
    while (parts < 3 && end + 1 < text.size() && isColon(text[end]) && digitsFrom(text, end + 1) == 2)
    {
        end += 3;
        ++parts;
    }
    // Seconds may carry their fraction, as a database's export writes them
    // ("21:15:00.000"): the fraction is part of the time, never a ball.
    if (parts == 3 && end + 1 < text.size() && text[end] == u'.' && isAsciiDigit(text[end + 1]))
        end += 1 + digitsFrom(text, end + 1);
    if (parts < 2 || (end < text.size() && isAsciiDigit(text[end])))
        return 0;
    const QStringView clock = text.sliced(at, end - at);
    // The parts are read from the front: a fraction after them is not.
    const int h = clock.first(hours).toInt();
    const int m = clock.sliced(hours + 1, 2).toInt();
    const int s = parts == 3 ? clock.sliced(hours + 4, 2).toInt() : 0;
    return h < 24 && m < 60 && s < 60 ? end - at : 0;
}

} // namespace

bool NumberWords::next(NumberWord *word, QStringView *gap)
{
    const qsizetype n = m_text.size();
    qsizetype at = m_at;
    while (at < n && !isAsciiDigit(m_text[at]))
        ++at;
    if (gap)
        *gap = m_text.sliced(m_at, at - m_at);
    if (at == n) {
        m_at = n;
        return false;
    }
    NumberWord w;
    w.from = at;
    if (const qsizetype clock = timeOfDayAt(m_text, at); clock > 0) {
        w.kind = NumberWord::Kind::TimeOfDay;
        w.size = clock;
    } else {
        w.size = digitsFrom(m_text, at);
        if (w.size <= 9) {
            int value = 0;
            for (qsizetype i = at; i < at + w.size; ++i)
                value = value * 10 + (m_text[i].unicode() - u'0');
            w.value = value;
        }
    }
    m_at = at + w.size;
    *word = w;
    return true;
}

} // namespace ssq

#include "draws/rednumbers.h"

namespace ssq {

namespace {

// Plain ASCII digits only: a full-width or other Unicode digit is a different
// character and never equals one of a number text.
constexpr int digitValue(char16_t c)
{
    return (c >= u'0' && c <= u'9') ? int(c - u'0') : -1;
}

} // namespace

QString numberText(int number)
{
    const char16_t text[2] = { char16_t(u'0' + number / 10), char16_t(u'0' + number % 10) };
    return QString::fromUtf16(text, 2);
}

int numberValue(QStringView text)
{
    if (text.size() != 2)
        return 0;
    const int tens = digitValue(text[0].unicode());
    const int units = digitValue(text[1].unicode());
    if (tens < 0 || units < 0)
        return 0;
    const int value = tens * 10 + units;
    return (value >= kLowestRed && value <= kHighestRed) ? value : 0;
}

RedSet numbersInText(QStringView text)
{
    RedSet found = 0;
    int previous = text.isEmpty() ? -1 : digitValue(text[0].unicode());
    for (qsizetype i = 1; i < text.size(); ++i) {
        const int current = digitValue(text[i].unicode());
        if (previous >= 0 && current >= 0) {
            const int value = previous * 10 + current;
            if (value >= kLowestRed && value <= kHighestRed)
                found |= redBit(value);
        }
        previous = current;
    }
    return found;
}

QString redText(RedSet set)
{
    QString text;
    text.reserve(3 * redCount(set));
    for (RedSet rest = set; rest != 0; rest &= rest - 1) {
        const int number = std::countr_zero(rest);
        if (!text.isEmpty())
            text += u' ';
        text += QChar(u'0' + number / 10);
        text += QChar(u'0' + number % 10);
    }
    return text;
}

} // namespace ssq

#include "history/prizefigure.h"

namespace ssq {

namespace {

// 18 digits always fit a qint64.
constexpr int kMostDigits = 18;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Spaces of any width: the sources pad cells with U+00A0 and U+3000 too.
qsizetype skipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

} // namespace

std::optional<qint64> readPrizeFigure(QStringView text)
{
    qsizetype at = skipSpaces(text, 0);
    qint64 value = 0;
    int digits = 0;
    // False, before it can overflow, for a digit beyond the 18th.
    const auto takeDigit = [&](QChar c) {
        if (++digits > kMostDigits)
            return false;
        value = value * 10 + (c.unicode() - u'0');
        return true;
    };

    // The first group: any number of digits without commas, at most three
    // with them.
    const qsizetype first = at;
    while (at < text.size() && isDigit(text[at])) {
        if (!takeDigit(text[at++]))
            return std::nullopt;
    }
    if (at == first)
        return std::nullopt;
    const qsizetype firstGroup = at - first;
    while (at + 3 < text.size() && text[at] == u',' && isDigit(text[at + 1]) && isDigit(text[at + 2])
        && isDigit(text[at + 3])) {
        if (firstGroup > 3 || (at + 4 < text.size() && isDigit(text[at + 4])))
            return std::nullopt;
        for (qsizetype i = at + 1; i <= at + 3; ++i) {
            if (!takeDigit(text[i]))
                return std::nullopt;
        }
        at += 4;
    }

    // What follows is a note unless it continues the number: a fraction, a
    // stray comma, or a second number after a space.
    at = skipSpaces(text, at);
    if (at < text.size() && (isDigit(text[at]) || text[at] == u'.' || text[at] == u','))
        return std::nullopt;
    return value;
}

} // namespace ssq

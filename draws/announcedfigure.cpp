#include "draws/announcedfigure.h"

#include "draws/moneytext.h"

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

// 18 digits always fit a qint64.
constexpr qsizetype kMaxDigits = 18;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Thousands marks and the spaces some pages put between groups.
bool isGroupMark(QChar c)
{
    return c == u',' || c == u'，' || c == u' ' || c == QChar(0xA0) || c == QChar(0x3000);
}

QStringView withoutBrackets(QStringView text)
{
    text = text.trimmed();
    const bool open = text.startsWith(u'(') || text.startsWith(u'（');
    const bool close = text.endsWith(u')') || text.endsWith(u'）');
    if (open && close && text.size() >= 2)
        return text.sliced(1, text.size() - 2).trimmed();
    return text;
}

// "含加奖250000" reads "含加奖 250,000 元", as the amounts beside it do; a
// note of any other shape is kept as it was written.
QString tidyNote(QStringView note)
{
    qsizetype first = 0;
    while (first < note.size() && !isDigit(note.at(first)))
        ++first;
    qsizetype last = first;
    QString digits;
    while (last < note.size() && (isDigit(note.at(last)) || note.at(last) == u',')) {
        if (note.at(last) != u',')
            digits += note.at(last);
        ++last;
    }
    QStringView rest = note.sliced(last).trimmed();
    if (rest == u"元")
        rest = {};
    if (first == 0 || digits.isEmpty() || digits.size() > kMaxDigits || !rest.isEmpty())
        return note.toString();
    return u"%1 %2 元"_s.arg(note.first(first).trimmed(), groupedNumber(digits.toLongLong()));
}

} // namespace

namespace {

// The number a figure starts with and where it ends: digits, or groups of
// three after a first group of one to three, apart by one kind of mark
// ("2,345,678,901", "186 744"). Nothing when what follows continues the
// number some other way: a fraction, a stray mark, a second number.
std::optional<std::pair<qint64, qsizetype>> leadingNumber(QStringView text)
{
    qsizetype at = 0;
    QString digits;
    while (at < text.size() && isDigit(text.at(at)))
        digits += text.at(at++);
    if (digits.isEmpty())
        return std::nullopt;
    const auto isGroup = [&](qsizetype from) {
        return from + 3 < text.size() && isGroupMark(text.at(from)) && isDigit(text.at(from + 1))
            && isDigit(text.at(from + 2)) && isDigit(text.at(from + 3))
            && (from + 4 == text.size() || !isDigit(text.at(from + 4)));
    };
    if (digits.size() <= 3) {
        const QChar mark = at < text.size() ? text.at(at) : QChar();
        while (isGroup(at) && text.at(at) == mark) {
            digits += text.sliced(at + 1, 3);
            at += 4;
        }
    }
    qsizetype next = at;
    while (next < text.size() && text.at(next).isSpace())
        ++next;
    if (next < text.size() && (isDigit(text.at(next)) || text.at(next) == u'.' || isGroupMark(text.at(next))))
        return std::nullopt;
    if (digits.size() > kMaxDigits)
        return std::nullopt;
    return std::pair { digits.toLongLong(), at };
}

} // namespace

AnnouncedFigure readAnnouncedFigure(QStringView text)
{
    AnnouncedFigure figure;
    text = text.trimmed();
    if (text.isEmpty() || text == u"-" || text == u"--" || text == u"—" || text == u"&nbsp;")
        return figure;
    const std::optional<std::pair<qint64, qsizetype>> number = leadingNumber(text);
    if (!number) {
        figure.unreadable = true;
        figure.note = unreadableFigureNote(text);
        return figure;
    }
    figure.value = number->first;
    QStringView rest = text.sliced(number->second).trimmed();
    if (rest.startsWith(u'元'))
        rest = rest.sliced(1).trimmed();
    if (rest.isEmpty())
        return figure;
    // A note is written in brackets; anything else after the digits ("18万")
    // changes what they mean, and the figure cannot be taken.
    const QStringView note = withoutBrackets(rest);
    if (note.size() == rest.size()) {
        figure.value.reset();
        figure.unreadable = true;
        figure.note = unreadableFigureNote(text);
        return figure;
    }
    figure.note = tidyNote(note);
    return figure;
}

QString unreadableFigureNote(QStringView text)
{
    return u"公告写作“%1”，未能识别"_s.arg(text.trimmed());
}

} // namespace ssq

#include "resultspage.h"

#include "historyfile.h"

#include <algorithm>

namespace ssq {

namespace {

const QString kIssueMarker = QStringLiteral("end\"> ");
const QString kDateMarker = QStringLiteral("BDE9FD\">");
const QString kRedMarker = QStringLiteral("STYLE13\">");
const QString kBlueMarker = QStringLiteral("STYLE12\">");
constexpr qsizetype kIssueWidth = 7;
constexpr qsizetype kDateWidth = 10;
constexpr qsizetype kRedWidth = 42; // six numbers joined by "&nbsp;"
constexpr qsizetype kBlueWidth = 2;
constexpr qsizetype kYearWidth = 4;
constexpr int kHighestRed = 33;
constexpr int kHighestBlue = 16;

// The value of two ASCII digits, or -1.
int twoDigitValue(QStringView text)
{
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1; };
    if (text.size() != 2 || digit(text[0]) < 0 || digit(text[1]) < 0)
        return -1;
    return digit(text[0]) * 10 + digit(text[1]);
}

bool isNumberUpTo(QStringView text, int highest)
{
    const int value = twoDigitValue(text);
    return value >= 1 && value <= highest;
}

} // namespace

std::optional<int> readNewestYear(QStringView page)
{
    const qsizetype at = page.indexOf(kIssueMarker);
    if (at < 0)
        return std::nullopt;
    bool ok = false;
    const int year = page.mid(at + kIssueMarker.size(), kYearWidth).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return year;
}

std::optional<QStringList> readPageRecords(QStringView page)
{
    QStringList records;
    qsizetype pos = 0;
    // Finds `marker` from pos, takes `width` characters after it (fewer when
    // the page ends) and continues just after the field's first character. A
    // missing marker gives an empty field, which no draw record can hold.
    auto field = [&](const QString &marker, qsizetype width) {
        const qsizetype at = page.indexOf(marker, pos);
        if (at < 0)
            return QStringView();
        const qsizetype begin = at + marker.size();
        pos = std::min(begin + 1, page.size());
        return page.mid(begin, width);
    };

    for (qsizetype at; (at = page.indexOf(kIssueMarker, pos)) >= 0;) {
        pos = at;
        const QStringView issue = field(kIssueMarker, kIssueWidth);
        const QStringView date = field(kDateMarker, kDateWidth);
        const QStringView reds = field(kRedMarker, kRedWidth);
        const QStringView blue = field(kBlueMarker, kBlueWidth);
        QString record;
        record.reserve(issue.size() + date.size() + reds.size() + blue.size() + 3);
        record.append(issue)
            .append(u':')
            .append(date)
            .append(QChar(0x2026))
            .append(reds)
            .append(u'+')
            .append(blue);
        record.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
        if (!isDrawRecord(record))
            return std::nullopt;
        records.append(record);
    }
    return records;
}

bool isPlayableDraw(const QString &record, int lastYear)
{
    // 2026096:2026-08-20…01 04 16 22 26 31+04
    if (!isDrawRecord(record))
        return false;
    const QStringView v(record);
    const int year = v.first(kYearWidth).toInt();
    if (year < kFirstDrawYear || year > lastYear)
        return false;
    for (qsizetype at = 19; at < 36; at += 3) {
        if (!isNumberUpTo(v.sliced(at, 2), kHighestRed))
            return false;
    }
    return isNumberUpTo(v.sliced(37, 2), kHighestBlue);
}

} // namespace ssq

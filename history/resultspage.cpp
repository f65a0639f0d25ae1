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

bool isYear(QStringView text)
{
    return text.size() == kYearWidth
        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::optional<int> readNewestYear(QStringView page)
{
    const qsizetype at = page.indexOf(kIssueMarker);
    if (at < 0)
        return std::nullopt;
    const QStringView year = page.mid(at + kIssueMarker.size(), kYearWidth);
    if (!isYear(year))
        return std::nullopt;
    return year.toInt();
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

} // namespace ssq

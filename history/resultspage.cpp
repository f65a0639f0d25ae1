#include "resultspage.h"

#include "draws/drawline.h"
#include "history/pagecharset.h"

#include <QRegularExpression>

#include <algorithm>

namespace ssq {

namespace {

const QString kIssueMarker = QStringLiteral("end\"> ");
const QString kDateMarker = QStringLiteral("BDE9FD\">");
const QString kRedMarker = QStringLiteral("STYLE13\">");
const QString kBlueMarker = QStringLiteral("STYLE12\">");
constexpr qsizetype kIssueWidth = drawline::kIssueLength;
constexpr qsizetype kDateWidth = drawline::kDateLength;
constexpr qsizetype kRedWidth = 42; // six numbers joined by "&nbsp;"
constexpr qsizetype kBlueWidth = drawline::kBlueLength;
constexpr qsizetype kYearWidth = 4;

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

// Both <meta charset="gbk"> and <meta http-equiv=... content="text/html; charset=gbk">,
// within the first 4 KiB. QStringDecoder::decoderForHtml() does not serve
// here: it answers UTF-8 when the page names no charset, where one character
// per byte is wanted, looks at the first 1 KiB only, misses "charset = gbk"
// and gives the strict GB2312 decoder for gb2312 labels.
QString charsetFromMeta(const QByteArray &body)
{
    static const QRegularExpression re(QStringLiteral("<meta[^>]*charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(QString::fromLatin1(body.left(4096)));
    return match.hasMatch() ? match.captured(1) : QString();
}

} // namespace

QString decodePage(const QByteArray &body, const QString &contentType)
{
    std::optional<QStringDecoder> decoder = decoderForCharset(charsetFromContentType(contentType));
    if (!decoder)
        decoder = decoderForCharset(charsetFromMeta(body));
    if (!decoder)
        return QString::fromLatin1(body); // one character per byte
    return decoder->decode(body);
}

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
            .append(QChar(drawline::kIssueEnd))
            .append(date)
            .append(QChar(drawline::kDateEnd))
            .append(reds)
            .append(QChar(drawline::kRedsEnd))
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
    if (!isDrawRecord(record))
        return false;
    const QStringView v(record);
    const int year = drawline::issueField(v).first(kYearWidth).toInt();
    if (year < kFirstDrawYear || year > lastYear)
        return false;
    const QStringView reds = drawline::redsField(v);
    for (qsizetype at = 0; at < reds.size(); at += 3) {
        if (!isNumberUpTo(reds.sliced(at, 2), kHighestRed))
            return false;
    }
    return isNumberUpTo(drawline::blueField(v), kHighestBlue);
}

} // namespace ssq

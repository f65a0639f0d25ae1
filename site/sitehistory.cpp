#include "sitehistory.h"

#include <QDate>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <numeric>

namespace ssq::site {

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

bool isDrawDay(const QDate &day)
{
    switch (day.dayOfWeek()) {
    case Qt::Tuesday:
    case Qt::Thursday:
    case Qt::Sunday:
        break;
    default:
        return false;
    }
    // The holiday break around the new year of the lunar calendar.
    return !(day.month() == 2 && day.day() <= 7);
}

} // namespace

QString recordLine(const Draw &draw)
{
    return draw.issue + u':' + draw.date + QChar(0x2026) + draw.reds.join(u' ') + u'+' + draw.blue;
}

std::optional<Draw> parseRecordLine(const QString &line)
{
    static const QRegularExpression form(
        QStringLiteral("^(\\d{7}):([^:\\x{2026}+<>&\"\\x00-\\x1f]{10})\\x{2026}"
                       "(\\d\\d) (\\d\\d) (\\d\\d) (\\d\\d) (\\d\\d) (\\d\\d)\\+(\\d\\d)$"));
    const QRegularExpressionMatch m = form.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    Draw draw;
    draw.issue = m.captured(1);
    draw.date = m.captured(2);
    for (int i = 3; i <= 8; ++i)
        draw.reds.append(m.captured(i));
    draw.blue = m.captured(9);
    return draw;
}

QString decodeHistoryBytes(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringDecoder(QStringDecoder::Utf8)(QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE)(QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE)(QByteArrayView(bytes).sliced(2));

    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return QStringDecoder("GBK")(bytes);
}

HistoryLoad readHistoryFile(const QString &path)
{
    HistoryLoad load;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        load.error = file.errorString();
        return load;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        load.error = file.errorString();
        return load;
    }
    return readHistoryBytes(bytes);
}

HistoryLoad readHistoryBytes(const QByteArray &bytes)
{
    HistoryLoad load;
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = decodeHistoryBytes(bytes).split(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).isEmpty())
            continue;
        if (std::optional<Draw> draw = parseRecordLine(lines.at(i)))
            load.draws.append(*draw);
        else
            load.skippedLines.append(int(i + 1));
    }
    return load;
}

QList<Draw> demoHistory()
{
    constexpr int drawCount = 3500;
    QRandomGenerator random(20030223u);

    QList<Draw> draws;
    draws.reserve(drawCount);
    int numberInYear = 0;
    for (QDate day(2003, 2, 23); draws.size() < drawCount; day = day.addDays(1)) {
        if (!isDrawDay(day))
            continue;
        if (!draws.isEmpty() && draws.constLast().year() != day.year())
            numberInYear = 0;
        ++numberInYear;

        std::array<int, 33> pool;
        std::iota(pool.begin(), pool.end(), 1);
        for (int i = 0; i < 6; ++i)
            std::swap(pool[i], pool[i + int(random.bounded(33 - i))]);
        std::sort(pool.begin(), pool.begin() + 6);

        Draw draw;
        draw.issue = QStringLiteral("%1%2").arg(day.year()).arg(numberInYear, 3, 10, QLatin1Char('0'));
        draw.date = day.toString(Qt::ISODate);
        for (int i = 0; i < 6; ++i)
            draw.reds.append(twoDigits(pool[i]));
        draw.blue = twoDigits(1 + int(random.bounded(16)));
        draws.append(draw);
    }
    return draws;
}

} // namespace ssq::site

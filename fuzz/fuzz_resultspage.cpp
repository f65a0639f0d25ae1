// A results page body: the worker's page reading.
//
// Input: the Content-Type header's value up to the first line feed, then the
// page body's bytes.

#include "fuzzcheck.h"

#include "draws/drawline.h"
#include "history/historyfile.h"
#include "history/resultspage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

const std::array<QString, 4> kMarkers = {
    QStringLiteral("end\"> "),
    QStringLiteral("BDE9FD\">"),
    QStringLiteral("STYLE13\">"),
    QStringLiteral("STYLE12\">"),
};

bool holdsMarker(const QString &text)
{
    for (const QString &marker : kMarkers) {
        if (text.contains(marker))
            return true;
    }
    return false;
}

// A year page that shows these records the way the site lays out a draw row.
QString pageOf(const QStringList &records)
{
    QString page = QStringLiteral("<html><body><table>\n");
    for (const QString &record : records) {
        const ssq::DrawColumns columns = ssq::splitDrawLine(record);
        page += QStringLiteral("<tr><td class=\"qh_end\"> ") + record.first(7)
            + QStringLiteral("</td><td bgcolor=\"#BDE9FD\">") + columns.date
            + QStringLiteral("</td><td class=\"STYLE13\">")
            + QString(columns.reds).replace(u' ', QStringLiteral("&nbsp;"))
            + QStringLiteral("</td><td class=\"STYLE12\">") + columns.blue + QStringLiteral("</td></tr>\n");
    }
    return page + QStringLiteral("</table></body></html>\n");
}

// A draw is playable exactly when its year lies from the first draw's to the
// last year, its six reds are 01 to 33 and its blue 01 to 16.
void checkPlayable(const QString &record)
{
    const int year = record.first(4).toInt();
    bool playable = true;
    for (const QString &red : record.sliced(19, 17).split(u' ')) {
        const int value = red.toInt();
        playable = playable && value >= 1 && value <= 33;
    }
    const int blue = record.sliced(37, 2).toInt();
    playable = playable && blue >= 1 && blue <= 16;
    for (const int lastYear : { ssq::kFirstDrawYear, 2027, 9999 }) {
        const bool inYears = year >= ssq::kFirstDrawYear && year <= lastYear;
        FUZZ_CHECK(ssq::isPlayableDraw(record, lastYear) == (playable && inYears));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineEnd = input.indexOf('\n');
    const QString contentType = lineEnd < 0 ? QString() : QString::fromLatin1(input.first(lineEnd));
    const QString page = ssq::decodePage(input.sliced(lineEnd + 1), contentType);
    const bool hasIssueMarker = page.contains(kMarkers[0]);

    if (const std::optional<int> year = ssq::readNewestYear(page)) {
        FUZZ_CHECK(hasIssueMarker);
        FUZZ_CHECK(*year >= -999 && *year <= 9999);
    }

    const std::optional<QStringList> records = ssq::readPageRecords(page);
    if (!hasIssueMarker)
        FUZZ_CHECK(records && records->isEmpty());
    if (!records)
        return 0;
    FUZZ_CHECK(records->size() <= page.count(kMarkers[0]));
    for (const QString &record : *records) {
        FUZZ_CHECK(ssq::isDrawRecord(record));
        FUZZ_CHECK(page.contains(kMarkers[0] + record.first(7)));
        checkPlayable(record);
    }
    if (records->isEmpty())
        return 0;

    // Records whose fields hold no marker read back from a page that shows
    // them, and its newest year is the first record's.
    for (const QString &record : *records) {
        if (holdsMarker(record))
            return 0;
    }
    const QString shown = pageOf(*records);
    FUZZ_CHECK(ssq::readPageRecords(shown) == records);
    FUZZ_CHECK(ssq::readNewestYear(shown) == records->first().first(4).toInt());
    return 0;
}

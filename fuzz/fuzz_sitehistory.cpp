// ssq-site's history reader: arbitrary file bytes.

#include "fuzzcheck.h"

#include "sitehistory.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace ssq::site;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const HistoryLoad load = readHistoryBytes(bytes);
    FUZZ_CHECK(load.error.isEmpty());

    // Every draw has the widths the pages promise and reads back as itself.
    QStringList lines;
    for (const Draw &draw : load.draws) {
        FUZZ_CHECK(draw.issue.size() == 7);
        FUZZ_CHECK(draw.date.size() == 10);
        FUZZ_CHECK(draw.reds.size() == 6);
        for (const QString &red : draw.reds)
            FUZZ_CHECK(red.size() == 2);
        FUZZ_CHECK(draw.blue.size() == 2);
        const QString line = recordLine(draw);
        FUZZ_CHECK(line.size() == 39);
        FUZZ_CHECK(parseRecordLine(line) == draw);
        lines.append(line);
    }
    for (qsizetype i = 1; i < load.skippedLines.size(); ++i)
        FUZZ_CHECK(load.skippedLines.at(i - 1) < load.skippedLines.at(i));

    // The draws written out as a UTF-8 file are read back whole, nothing skipped.
    const HistoryLoad again = readHistoryBytes(lines.join(u"\r\n").toUtf8());
    FUZZ_CHECK(again.draws == load.draws);
    FUZZ_CHECK(again.skippedLines.isEmpty());
    return 0;
}

// History file bytes: load, split every line, merge, save, load again.

#include "fuzzcheck.h"

#include "draws/drawline.h"
#include "history/drawmerge.h"
#include "history/historyfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QTemporaryDir &workDir()
{
    static const QTemporaryDir dir;
    return dir;
}

bool heldIgnoringCase(const QStringList &lines, const QString &record)
{
    for (const QString &line : lines) {
        if (line.compare(record, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The columns of a line never hold their own separator, and for a draw
// record they are exactly its fixed-width fields.
void checkSplit(const QString &line)
{
    const ssq::DrawColumns columns = ssq::splitDrawLine(line);
    FUZZ_CHECK(!columns.issue.contains(u':'));
    FUZZ_CHECK(!columns.date.contains(QChar(0x2026)));
    FUZZ_CHECK(!columns.reds.contains(u'+'));
    FUZZ_CHECK(columns.blue.size() <= 2);
    FUZZ_CHECK(columns.issue.size() + columns.date.size() + columns.reds.size() + columns.blue.size()
        <= line.size());
    if (ssq::isDrawRecord(line)) {
        FUZZ_CHECK(columns.issue == line.mid(2, 5));
        FUZZ_CHECK(columns.date == line.mid(8, 10));
        FUZZ_CHECK(columns.reds == line.mid(19, 17));
        FUZZ_CHECK(columns.blue == line.mid(37, 2));
    }
}

// The merge keeps what it holds and appends a record exactly when no line
// equal to it, ignoring letter case, is there yet: the answer a plain scan of
// the list gives.
void checkMerge(const QStringList &lines)
{
    const QStringList held = lines.first(lines.size() / 2);
    QStringList incoming = lines.sliced(lines.size() / 2);
    for (const QString &line : lines) {
        incoming.append(line.toUpper());
        incoming.append(line.toLower());
    }

    ssq::DrawMerge merge(held);
    QStringList expected = held;
    for (const QString &record : std::as_const(incoming)) {
        const bool isNew = !heldIgnoringCase(expected, record);
        FUZZ_CHECK(merge.append(record) == isNew);
        if (isNew)
            expected.append(record);
    }
    FUZZ_CHECK(merge.lines() == expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = workDir().filePath(QStringLiteral("ssq.dat"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }

    ssq::HistoryText first;
    try {
        first = ssq::loadHistory(path);
    } catch (const ssq::HistoryError &) {
        return 0;
    }
    for (const QString &line : std::as_const(first.lines))
        checkSplit(line);
    checkMerge(first.lines);

    // A UTF-16 text is a whole number of code units; a cut-off unit is an
    // error, not a character.
    if ((first.encoding == ssq::TextEncoding::Utf16LE || first.encoding == ssq::TextEncoding::Utf16BE)
        && size % 2 != 0)
        FUZZ_CHECK(first.hasDecodeErrors);

    // A text that loaded cleanly saves in its own encoding; an exception from
    // the save ends the run as a finding.
    if (first.hasDecodeErrors)
        return 0;
    const QString copy = workDir().filePath(QStringLiteral("copy.dat"));
    ssq::saveHistory(copy, first.lines, first.encoding);
    const ssq::HistoryText second = ssq::loadHistory(copy);
    FUZZ_CHECK(!second.hasDecodeErrors);
    FUZZ_CHECK(second.encoding == first.encoding);
    FUZZ_CHECK(second.lines == first.lines);
    return 0;
}

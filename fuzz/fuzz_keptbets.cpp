// Kept-bets file bytes, as edited by hand in any editor: read, write back,
// read again, and keep a bet in the file.

#include "fuzzcheck.h"

#include "bets/keptbets.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

const QTemporaryDir &workDir()
{
    static const QTemporaryDir dir;
    return dir;
}

// ASCII in the file's encoding, by Qt's own encoder.
QByteArray encoded(ssq::TextEncoding encoding, const QByteArray &ascii)
{
    if (encoding == ssq::TextEncoding::Utf16LE)
        return QStringEncoder(QStringConverter::Utf16LE).encode(QString::fromLatin1(ascii));
    if (encoding == ssq::TextEncoding::Utf16BE)
        return QStringEncoder(QStringConverter::Utf16BE).encode(QString::fromLatin1(ascii));
    return ascii;
}

// What writing the content must give: the input itself, but for a last
// line without an end, which gets one (after a byte that completes a UTF-16
// unit cut in half).
bool asExpected(const QByteArray &written, const QByteArray &input, const ssq::KeptBetsContent &content)
{
    if (content.lines.isEmpty() || !content.lines.constLast().end.isEmpty())
        return written == input;
    const QByteArray end = encoded(content.encoding, content.lineEnd);
    const bool cut = ssq::isUtf16(content.encoding) && content.lines.constLast().text.size() % 2 != 0;
    return written.size() == input.size() + (cut ? 1 : 0) + end.size() && written.startsWith(input)
        && written.endsWith(end);
}

// The same lines, texts and bets; a UTF-16 line cut in half may have had its
// last unit completed by one byte.
bool sameLines(const ssq::KeptBetsContent &now, const ssq::KeptBetsContent &before)
{
    if (now.lines.size() != before.lines.size())
        return false;
    for (qsizetype i = 0; i < now.lines.size(); ++i) {
        const QByteArray &text = before.lines[i].text;
        const bool cut = ssq::isUtf16(before.encoding) && text.size() % 2 != 0;
        const bool same = now.lines[i].text == text
            || (cut && now.lines[i].text.size() == text.size() + 1 && now.lines[i].text.startsWith(text));
        // A completed unit may complete a bet, too.
        if (!same || (!cut && now.lines[i].bet.has_value() != before.lines[i].bet.has_value()))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const ssq::KeptBetsContent content = ssq::parseKeptBets(input);
    for (const ssq::KeptBetsContent::Line &line : content.lines) {
        FUZZ_CHECK(line.end.isEmpty() || line.end == "\n" || line.end == "\r\n" || line.end == "\r");
        if (line.bet)
            FUZZ_CHECK(ssq::parseKeptBetLine(ssq::keptBetLine(*line.bet).toLatin1()).has_value());
    }
    for (qsizetype i = 0; i + 1 < content.lines.size(); ++i)
        FUZZ_CHECK(!content.lines[i].end.isEmpty());

    // Written back: the same bytes; read again: the same lines. (A file
    // whose zero bytes tell no encoding is never written back.)
    const QByteArray written = ssq::keptBetsBytes(content);
    FUZZ_CHECK(asExpected(written, input, content));
    if (!content.encodingUnclear) {
        const ssq::KeptBetsContent reread = ssq::parseKeptBets(written);
        FUZZ_CHECK(reread.encoding == content.encoding && reread.withoutMark == content.withoutMark
            && !reread.encodingUnclear);
        FUZZ_CHECK(sameLines(reread, content));
        FUZZ_CHECK(ssq::keptBetsBytes(reread) == written);
    }

    // A kept bet lands after every line that was there, in a line of its
    // own that reads back as the bet.
    const QString path = workDir().filePath(QStringLiteral("mynumbers.txt"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(file.write(input) == input.size());
    }
    ssq::KeptBetsFile file(path);
    FUZZ_CHECK(file.reload().isEmpty());
    FUZZ_CHECK(sameLines(file.content(), content));
    const std::optional<ssq::KeptBet> bet = ssq::parseKeptBetLine("2099001 01 02 03 04 05 06+07");
    FUZZ_CHECK(bet.has_value());
    const ssq::KeepResult kept = file.keep(*bet);
    if (content.encodingUnclear && !kept.alreadyKept) {
        FUZZ_CHECK(!kept.kept && !kept.error.isEmpty());
        QFile unchanged(path);
        FUZZ_CHECK(unchanged.open(QIODevice::ReadOnly) && unchanged.readAll() == input);
        return 0;
    }
    FUZZ_CHECK(kept.error.isEmpty());
    ssq::KeptBetsFile after(path);
    FUZZ_CHECK(after.reload().isEmpty());
    const QList<ssq::KeptBet> bets = after.bets();
    FUZZ_CHECK(after.content().encoding == content.encoding);
    if (kept.alreadyKept) {
        FUZZ_CHECK(sameLines(after.content(), content));
    } else {
        ssq::KeptBetsContent before = after.content();
        before.lines.removeLast();
        FUZZ_CHECK(sameLines(before, content));
        FUZZ_CHECK(!bets.isEmpty() && bets.constLast().sameBet(*bet) && !bets.constLast().reported);
        FUZZ_CHECK(bets.size() == content.bets().size() + 1);
    }
    return 0;
}

#include "history/keptbets.h"

#include "bets/ticketline.h"
#include "history/historyfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

constexpr QByteArrayView kUtf8Mark("\xEF\xBB\xBF");
constexpr QByteArrayView kReportedMark("reported");

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The line's fields: runs of characters between blanks, with "+" always a
// field of its own, so "31+04" and "31 + 04" read alike.
QList<QByteArrayView> fieldsOf(QByteArrayView line)
{
    QList<QByteArrayView> fields;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= line.size(); ++i) {
        const bool end = i == line.size() || isBlank(line[i]) || line[i] == '+';
        if (end && start >= 0) {
            fields.append(line.sliced(start, i - start));
            start = -1;
        }
        if (i < line.size() && line[i] == '+')
            fields.append(line.sliced(i, 1));
        else if (!end && start < 0)
            start = i;
    }
    return fields;
}

bool isNote(QByteArrayView line)
{
    const auto first = std::find_if_not(line.begin(), line.end(), isBlank);
    return first == line.end() || *first == '#';
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString keptBetLine(const KeptBet &bet)
{
    if (needsTicketLine(bet))
        return ticketLine(bet);
    QString line = bet.afterIssue + u' ' + betText(bet.numbers);
    if (bet.reported)
        line += u' ' + QString::fromLatin1(kReportedMark);
    return line;
}

std::optional<KeptBet> parseKeptBetLine(QByteArrayView line)
{
    const QList<QByteArrayView> fields = fieldsOf(line);
    // issue, six reds, "+", blue, and maybe the mark; any other line may
    // be of the ticket form
    constexpr int kFields = 1 + kRedsPerBet + 2;
    if (fields.size() != kFields && fields.size() != kFields + 1)
        return parseTicketLine(line);
    const QByteArrayView issue = fields[0];
    if (issue.size() != 7 || !std::all_of(issue.begin(), issue.end(), isAsciiDigit))
        return parseTicketLine(line);
    if (fields[7] != "+")
        return parseTicketLine(line);
    if (fields.size() == kFields + 1 && fields[kFields] != kReportedMark)
        return parseTicketLine(line);

    QStringList reds;
    for (int i = 1; i <= kRedsPerBet; ++i)
        reds.append(QString::fromLatin1(fields[i]));
    const std::optional<BetNumbers> numbers = betFromTexts(reds, QString::fromLatin1(fields[8]));
    if (!numbers)
        return parseTicketLine(line);
    return KeptBet { QString::fromLatin1(issue), *numbers, fields.size() == kFields + 1 };
}

QList<KeptBet> KeptBetsContent::bets() const
{
    QList<KeptBet> result;
    for (const Line &line : lines) {
        if (line.bet)
            result.append(*line.bet);
    }
    return result;
}

int KeptBetsContent::skippedLineCount() const
{
    return int(std::count_if(
        lines.begin(), lines.end(), [](const Line &line) { return !line.bet && !isNote(line.text); }));
}

KeptBetsContent parseKeptBets(QByteArrayView bytes)
{
    KeptBetsContent content;
    if (bytes.startsWith(kUtf8Mark)) {
        content.utf8Mark = true;
        bytes = bytes.sliced(kUtf8Mark.size());
    }
    // Only LF ends a line; a CR right before it belongs to the line end, any
    // other CR to the line. Each line keeps its own end, so that a line
    // written back is byte for byte the line that was read.
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', start);
        const qsizetype next = lf < 0 ? bytes.size() : lf + 1;
        QByteArrayView text = bytes.sliced(start, next - start);
        QByteArrayView end;
        if (text.endsWith("\r\n"))
            end = text.last(2);
        else if (text.endsWith('\n'))
            end = text.last(1);
        text.chop(end.size());
        if (content.lines.isEmpty() && end == "\n")
            content.lineEnd = QByteArrayLiteral("\n");
        content.lines.append({ text.toByteArray(), end.toByteArray(), parseKeptBetLine(text) });
        start = next;
    }
    return content;
}

QByteArray keptBetsBytes(const KeptBetsContent &content)
{
    QByteArray bytes;
    if (content.utf8Mark)
        bytes += kUtf8Mark;
    for (const KeptBetsContent::Line &line : content.lines) {
        bytes += line.text;
        bytes += line.end.isEmpty() ? content.lineEnd : line.end;
    }
    return bytes;
}

QString keptBetsFilePath()
{
    return dataFolderPath() + u"mynumbers.txt"_s;
}

KeptBetsFile::KeptBetsFile(QString path)
    : m_path(std::move(path))
{
}

QString KeptBetsFile::reload()
{
    QFile file(m_path);
    if (!file.exists()) {
        m_content = {};
        return {};
    }
    if (!file.open(QIODevice::ReadOnly))
        return u"无法读取我的号码文件 %1：%2"_s.arg(nativePath(m_path), file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return u"无法读取我的号码文件 %1：%2"_s.arg(nativePath(m_path), file.errorString());
    m_content = parseKeptBets(bytes);
    return {};
}

template <typename Edit> QString KeptBetsFile::change(Edit edit)
{
    if (QString error = reload(); !error.isEmpty())
        return error;
    KeptBetsContent changed = m_content;
    if (!edit(changed))
        return {};
    if (QString error = save(changed); !error.isEmpty())
        return error;
    m_content = std::move(changed);
    return {};
}

QString KeptBetsFile::save(const KeptBetsContent &content) const
{
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return u"无法保存我的号码：数据文件夹 %1 不存在"_s.arg(nativePath(folder));
    // Atomic, so a failed write leaves the bets kept before as they were.
    const QString cause = writeFileAtomically(m_path, keptBetsBytes(content));
    if (!cause.isEmpty())
        return u"无法保存我的号码文件 %1：%2"_s.arg(nativePath(m_path), cause);
    return {};
}

KeepResult KeptBetsFile::keep(const KeptBet &bet)
{
    KeepResult result;
    result.error = change([&](KeptBetsContent &content) {
        const QList<KeptBet> bets = content.bets();
        result.alreadyKept
            = std::any_of(bets.begin(), bets.end(), [&](const KeptBet &kept) { return kept.sameBet(bet); });
        if (result.alreadyKept)
            return false;
        KeptBet added = bet;
        added.reported = false;
        content.lines.append({ keptBetLine(added).toLatin1(), content.lineEnd, added });
        return true;
    });
    result.kept = result.error.isEmpty();
    return result;
}

QString KeptBetsFile::remove(const KeptBet &bet)
{
    return change([&](KeptBetsContent &content) {
        const auto at = std::find_if(content.lines.begin(), content.lines.end(),
            [&](const KeptBetsContent::Line &line) { return line.bet && line.bet->sameBet(bet); });
        if (at == content.lines.end())
            return false;
        content.lines.erase(at);
        return true;
    });
}

QString KeptBetsFile::markReported(const QList<KeptBet> &bets)
{
    return change([&](KeptBetsContent &content) {
        bool changed = false;
        for (KeptBetsContent::Line &line : content.lines) {
            if (!line.bet || line.bet->reported)
                continue;
            const bool listed = std::any_of(
                bets.begin(), bets.end(), [&](const KeptBet &bet) { return bet.sameBet(*line.bet); });
            if (!listed)
                continue;
            line.bet->reported = true;
            line.text = keptBetLine(*line.bet).toLatin1();
            changed = true;
        }
        return changed;
    });
}

} // namespace ssq

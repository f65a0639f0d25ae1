#include "history/drawimport.h"

#include "draws/betnumbers.h"
#include "draws/drawline.h"
#include "draws/textencoding.h"
#include "history/drawmerge.h"
#include "history/historyfile.h"
#include "history/resultspage.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace ssq {

namespace {

// An issue, a date of up to three numbers, six reds and a blue.
constexpr int kMostTokens = 1 + 3 + kRedsPerBet + 1;

QString notTextMessage()
{
    return QStringLiteral("这不是文本文件，无法导入。");
}

// The line of the history file for a draw.
QString recordText(int issue, const QDate &date, const BetNumbers &numbers)
{
    return QString::number(issue) + drawline::kIssueEnd + date.toString(QStringLiteral("yyyy-MM-dd"))
        + drawline::kDateEnd + betText(numbers);
}

enum class LineKind { Blank, NotDraw, Bad, Draw };

struct ParsedLine {
    LineKind kind = LineKind::Blank;
    QString reason;
    int issue = 0; // 2026096
    QDate date; // null when the line has none
    // Two lines give the same draw when these are equal, whatever order
    // they list the reds in.
    BetNumbers numbers;
};

struct Token {
    qsizetype from = 0;
    qsizetype size = 0;
};

// The value of a run of at most nine digits.
int valueOf(QStringView line, Token t)
{
    int value = 0;
    for (qsizetype i = t.from; i < t.from + t.size; ++i)
        value = value * 10 + (line[i].unicode() - u'0');
    return value;
}

ParsedLine bad(QString reason)
{
    ParsedLine parsed;
    parsed.kind = LineKind::Bad;
    parsed.reason = std::move(reason);
    return parsed;
}

// Reads one line. Runs of ASCII digits are its numbers; everything else
// separates them. Allocates nothing for a line that reads well, so a file
// of a million lines reads about as fast as it decodes.
ParsedLine parseLine(QStringView line, int lastYear)
{
    std::array<Token, kMostTokens> tokens;
    int count = 0;
    bool anyText = false;
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n && count < kMostTokens;) {
        if (!isAsciiDigit(line[i])) {
            anyText = anyText || !line[i].isSpace();
            ++i;
            continue;
        }
        const qsizetype from = i;
        while (i < n && isAsciiDigit(line[i]))
            ++i;
        tokens[count++] = { from, i - from };
    }
    ParsedLine parsed;
    if (count == 0) {
        parsed.kind = anyText ? LineKind::NotDraw : LineKind::Blank;
        return parsed;
    }
    const Token issue = tokens[0];
    if (issue.size != 5 && issue.size != 7) {
        parsed.kind = LineKind::NotDraw;
        return parsed;
    }

    const int issueValue = valueOf(line, issue);
    const int year = issue.size == 7 ? issueValue / 1000 : 2000 + issueValue / 1000;
    const int number = issueValue % 1000;
    if (year < kFirstDrawYear || year > lastYear)
        return bad(QStringLiteral("期号年份不在 %1–%2 年之间").arg(kFirstDrawYear).arg(lastYear));
    if (number == 0)
        return bad(QStringLiteral("期号不对"));
    parsed.issue = year * 1000 + number;

    // The date: one run of eight digits (20260820) or a four-digit year with
    // month and day (2026-08-20, 2026/8/20, 2026年8月20日). A red number has
    // at most two digits, so neither is taken for one.
    int at = 1;
    if (at < count && (tokens[at].size == 8 || tokens[at].size == 4)) {
        int y = 0;
        int m = 0;
        int d = 0;
        if (tokens[at].size == 8) {
            const int v = valueOf(line, tokens[at]);
            y = v / 10000;
            m = v / 100 % 100;
            d = v % 100;
            at += 1;
        } else {
            if (at + 2 >= count || tokens[at + 1].size > 2 || tokens[at + 2].size > 2)
                return bad(QStringLiteral("日期不对"));
            y = valueOf(line, tokens[at]);
            m = valueOf(line, tokens[at + 1]);
            d = valueOf(line, tokens[at + 2]);
            at += 3;
        }
        parsed.date = QDate(y, m, d);
        if (!parsed.date.isValid())
            return bad(QStringLiteral("日期不对"));
        if (y != year)
            return bad(QStringLiteral("日期与期号年份不符"));
    }

    if (count - at < kRedsPerBet + 1)
        return bad(QStringLiteral("号码不足七个"));
    for (int i = 0; i < kRedsPerBet; ++i) {
        const Token t = tokens[at + i];
        const int red = t.size <= 2 ? valueOf(line, t) : 0;
        if (red < kLowestRed || red > kHighestRed)
            return bad(QStringLiteral("红球超出 01–33"));
        if (parsed.numbers.reds & redBit(red))
            return bad(QStringLiteral("红球重复"));
        parsed.numbers.reds |= redBit(red);
    }
    const Token blue = tokens[at + kRedsPerBet];
    parsed.numbers.blue = blue.size <= 2 ? valueOf(line, blue) : 0;
    if (parsed.numbers.blue < kLowestBlue || parsed.numbers.blue > kHighestBlue)
        return bad(QStringLiteral("蓝球超出 01–16"));
    parsed.kind = LineKind::Draw;
    return parsed;
}

// The draws a history holds, by issue, and the newest issue among them.
// Lines that are not draw records take no part.
struct HeldDraws {
    struct Held {
        BetNumbers numbers;
        qsizetype index = 0;
    };
    QHash<int, Held> byIssue;
    int newest = 0;
};

HeldDraws indexHistory(const QStringList &lines)
{
    HeldDraws held;
    held.byIssue.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (!isDrawRecord(line))
            continue;
        const ParsedLine parsed = parseLine(line, 9999);
        if (parsed.kind != LineKind::Draw)
            continue;
        held.byIssue.insert(parsed.issue, { parsed.numbers, i });
        held.newest = std::max(held.newest, parsed.issue);
    }
    return held;
}

// The text when `bytes` are UTF-8 throughout, else nothing. Decoded a chunk
// at a time, each cut before a character's first byte, so that a file in
// another encoding is given up at its first chunk that is not UTF-8 instead
// of after decoding all of it.
std::optional<QString> utf8Text(QByteArrayView bytes)
{
    constexpr qsizetype kChunk = 1 << 20;
    const auto isContinuation = [](char c) { return (uchar(c) & 0xC0) == 0x80; };
    QString text;
    text.reserve(bytes.size()); // never more UTF-16 code units than UTF-8 bytes
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = std::min(at + kChunk, bytes.size());
        while (end < bytes.size() && end > at && isContinuation(bytes[end]))
            --end;
        if (end == at) // nothing but continuation bytes: not UTF-8, as the decoder will say
            end = std::min(at + kChunk, bytes.size());
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text += utf8.decode(bytes.sliced(at, end - at));
        if (utf8.hasError())
            return std::nullopt;
        at = end;
    }
    return text;
}

// The file's text: a byte-order mark names its encoding, as for the history
// file; without one, UTF-8 when the bytes are valid UTF-8 (what most tools
// write today), else the history file's ANSI code page. Sets `failure` for
// bytes that are not text in either.
QString decodeImport(QByteArrayView bytes, QString *failure)
{
    if (bytes.isEmpty()) {
        *failure = QStringLiteral("文件是空的，没有可导入的开奖记录。");
        return {};
    }
    if (detectEncoding(bytes) == TextEncoding::Ansi) {
        // Text has no NUL byte in any encoding read here without a mark.
        if (bytes.contains('\0')) {
            *failure = notTextMessage();
            return {};
        }
        if (std::optional<QString> text = utf8Text(bytes))
            return std::move(*text);
    }
    std::optional<DecodedHistory> decoded = decodeHistory(bytes);
    if (!decoded || decoded->hasDecodeErrors) {
        *failure = notTextMessage();
        return {};
    }
    return std::move(decoded->text);
}

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString SkippedLine::text() const
{
    return QStringLiteral("第 %1 行：%2").arg(line).arg(reason);
}

QString ImportPlan::summary() const
{
    QString range;
    if (newRecords.size() == 1)
        range = QStringLiteral("（%1）").arg(newRecords.first().left(7));
    else if (newRecords.size() > 1)
        range = QStringLiteral("（%1–%2）").arg(newRecords.first().left(7), newRecords.last().left(7));
    return QStringLiteral("将新增 %1 期%2，跳过 %3 行").arg(newRecords.size()).arg(range).arg(skippedCount);
}

int lastDrawYear()
{
    return QDate::currentDate().year() + 1;
}

ImportPlan planImport(QByteArrayView bytes, const QStringList &historyLines, int lastYear)
{
    ImportPlan plan;
    if (bytes.size() > kMaxImportBytes) {
        plan.failure = QStringLiteral("文件超过 64 MiB，无法导入。");
        return plan;
    }
    const QString text = decodeImport(bytes, &plan.failure);
    if (!plan.failure.isEmpty())
        return plan;

    const HeldDraws held = indexHistory(historyLines);
    const auto skip = [&plan](qsizetype line, QString reason) {
        ++plan.skippedCount;
        if (plan.skipped.size() < kKeptSkippedLines)
            plan.skipped.append({ line, std::move(reason) });
    };

    struct Accepted {
        BetNumbers numbers;
        qsizetype line = 0;
    };
    QHash<int, Accepted> accepted; // issue → the line that brought it
    QSet<int> conflicting;
    std::vector<std::pair<int, QString>> fresh;
    bool anyDraw = false;
    bool headerPassed = false;

    const QStringView all(text);
    const qsizetype n = all.size();
    qsizetype lineNumber = 0;
    for (qsizetype start = 0; start < n;) {
        // CR LF, a lone CR and a lone LF each end a line, as in the history file.
        qsizetype end = start;
        while (end < n && all[end] != u'\n' && all[end] != u'\r')
            ++end;
        const QStringView line = all.sliced(start, end - start);
        start = end + 1;
        if (end < n && all[end] == u'\r' && start < n && all[start] == u'\n')
            ++start;
        ++lineNumber;

        const ParsedLine parsed = parseLine(line, lastYear);
        switch (parsed.kind) {
        case LineKind::Blank:
            continue;
        case LineKind::NotDraw:
            if (headerPassed)
                skip(lineNumber, QStringLiteral("不是开奖记录"));
            headerPassed = true;
            continue;
        case LineKind::Bad:
            anyDraw = true;
            headerPassed = true;
            skip(lineNumber, parsed.reason);
            continue;
        case LineKind::Draw:
            anyDraw = true;
            headerPassed = true;
            break;
        }

        if (const auto h = held.byIssue.constFind(parsed.issue); h != held.byIssue.cend()) {
            if (h->numbers == parsed.numbers || conflicting.contains(parsed.issue)) {
                ++plan.duplicates;
            } else {
                conflicting.insert(parsed.issue);
                plan.conflicts.append({ lineNumber, historyLines[h->index],
                    parsed.date.isValid() ? recordText(parsed.issue, parsed.date, parsed.numbers)
                                          : line.trimmed().toString() });
            }
            continue;
        }
        if (const auto a = accepted.constFind(parsed.issue); a != accepted.cend()) {
            if (a->numbers == parsed.numbers)
                ++plan.duplicates;
            else
                skip(lineNumber, QStringLiteral("与第 %1 行同一期，号码不同").arg(a->line));
            continue;
        }
        if (!parsed.date.isValid()) {
            skip(lineNumber, QStringLiteral("没有开奖日期"));
            continue;
        }
        if (parsed.issue < held.newest) {
            skip(lineNumber,
                QStringLiteral("早于历史中最新的 %1 期，只能补在其后").arg(held.newest));
            continue;
        }
        accepted.insert(parsed.issue, { parsed.numbers, lineNumber });
        fresh.emplace_back(parsed.issue, recordText(parsed.issue, parsed.date, parsed.numbers));
    }

    if (!anyDraw) {
        plan.failure = QStringLiteral("文件中没有开奖记录。");
        plan.skipped.clear();
        plan.skippedCount = 0;
        return plan;
    }
    std::sort(fresh.begin(), fresh.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    plan.newRecords.reserve(qsizetype(fresh.size()));
    for (auto &[issue, record] : fresh)
        plan.newRecords.append(std::move(record));
    return plan;
}

ImportPlan planImportFile(const QString &path, const QString &historyPath, int lastYear)
{
    ImportPlan plan;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        plan.failure = QStringLiteral("无法打开文件 %1：%2").arg(shownPath(path), file.errorString());
        return plan;
    }
    // One byte past the limit tells a file that is too large, even one
    // whose size the system does not know in advance.
    const QByteArray bytes = file.read(kMaxImportBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        plan.failure = QStringLiteral("无法读取文件 %1：%2").arg(shownPath(path), file.errorString());
        return plan;
    }
    QStringList history;
    if (QFile::exists(historyPath)) {
        try {
            HistoryText held = loadHistory(historyPath);
            if (held.hasDecodeErrors) {
                plan.failure = QStringLiteral("历史文件 %1 中有无法识别的字符，为免损坏文件，不能导入。")
                                   .arg(shownPath(historyPath));
                return plan;
            }
            history = std::move(held.lines);
        } catch (const HistoryError &e) {
            plan.failure = e.message();
            return plan;
        }
    }
    return planImport(bytes, history, lastYear);
}

ImportWrite writeImport(const QString &historyPath, const QStringList &records)
{
    ImportWrite outcome;
    HistoryText history;
    if (QFile::exists(historyPath)) {
        try {
            history = loadHistory(historyPath);
        } catch (const HistoryError &e) {
            outcome.failure = e.message();
            return outcome;
        }
        if (history.hasDecodeErrors) {
            outcome.failure = QStringLiteral("历史文件 %1 中有无法识别的字符，为免损坏文件，没有写入。")
                                  .arg(shownPath(historyPath));
            return outcome;
        }
    }

    HeldDraws held = indexHistory(history.lines);
    DrawMerge merge(history.lines);
    for (const QString &record : records) {
        const ParsedLine parsed = parseLine(record, 9999);
        if (parsed.kind != LineKind::Draw || !isDrawRecord(record))
            continue; // only planned records come here
        if (const auto h = held.byIssue.constFind(parsed.issue); h != held.byIssue.cend()) {
            if (h->numbers != parsed.numbers)
                outcome.conflicts.append({ 0, history.lines.value(h->index), record });
            continue;
        }
        if (parsed.issue < held.newest) {
            ++outcome.leftOut;
            continue;
        }
        if (merge.append(record)) {
            ++outcome.added;
            held.newest = parsed.issue;
        }
    }
    if (outcome.added == 0)
        return outcome; // nothing new: the file stays as it is, byte for byte
    try {
        saveHistory(historyPath, merge.lines(), history.encoding);
    } catch (const HistoryError &e) {
        outcome.failure = e.message();
        outcome.added = 0;
    }
    return outcome;
}

} // namespace ssq

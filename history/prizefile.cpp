#include "history/prizefile.h"

#include "draws/datafiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The file is UTF-8 text (ASCII in practice), one draw a line, oldest first,
// every line ending with CR LF; ten fields split by tabs:
//
//     2026096<TAB>380012345<TAB>2345678901<TAB>5/6841671<TAB>120/182705<TAB>…<TAB>/
//
// the issue, the sales, the pool, then for 一等奖 to the seventh tier the
// winning bets, "/", the yuan each was paid. A value the announcement left
// out is an empty field (or an empty side of the "/"). Lines ending in a
// lone LF read as well, so a hand edit with any editor stays readable.
namespace ssq {

namespace {

constexpr char kFieldEnd = '\t';
constexpr char kTierSplit = '/';
constexpr qsizetype kFieldCount = 3 + kPrizeTiers;
constexpr int kFirstYear = 2003; // the first draw of 双色球
constexpr int kLastYear = 2100;

// A non-negative whole number in plain digits that fits a qint64.
std::optional<qint64> digitsValue(QByteArrayView text)
{
    if (text.isEmpty())
        return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

// An empty field is an unknown value; anything else must be a number. False
// when the field is neither.
bool readOptional(QByteArrayView text, std::optional<qint64> *value)
{
    if (text.isEmpty()) {
        *value = std::nullopt;
        return true;
    }
    *value = digitsValue(text);
    return value->has_value();
}

std::optional<int> issueValue(QByteArrayView text)
{
    if (text.size() != 7)
        return std::nullopt;
    const std::optional<qint64> value = digitsValue(text);
    if (!value)
        return std::nullopt;
    const qint64 year = *value / 1000;
    if (year < kFirstYear || year > kLastYear)
        return std::nullopt;
    return int(*value);
}

std::optional<DrawPrizes> readLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(kFieldEnd);
    if (fields.size() != kFieldCount)
        return std::nullopt;
    DrawPrizes prizes;
    const std::optional<int> issue = issueValue(fields.at(0));
    if (!issue || !readOptional(fields.at(1), &prizes.sales) || !readOptional(fields.at(2), &prizes.pool))
        return std::nullopt;
    prizes.issue = *issue;
    for (int tier = 0; tier < kPrizeTiers; ++tier) {
        const QByteArrayView field = fields.at(3 + tier);
        const qsizetype split = field.indexOf(kTierSplit);
        if (split < 0)
            return std::nullopt;
        DrawPrizeTier &read = prizes.tiers[tier];
        if (!readOptional(field.first(split), &read.winners)
            || !readOptional(field.sliced(split + 1), &read.amount))
            return std::nullopt;
    }
    return prizes;
}

void appendOptional(QByteArray *text, const std::optional<qint64> &value)
{
    if (value)
        *text += QByteArray::number(*value);
}

// Whether readPrizeText would take the line prizeText writes for `prizes`:
// a draw the file cannot hold is not written.
bool fitsTheFile(const DrawPrizes &prizes)
{
    const auto fits = [](const std::optional<qint64> &value) { return !value || *value >= 0; };
    if (!issueValue(QByteArray::number(prizes.issue)) || !fits(prizes.sales) || !fits(prizes.pool))
        return false;
    for (const DrawPrizeTier &tier : prizes.tiers) {
        if (!fits(tier.winners) || !fits(tier.amount))
            return false;
    }
    return true;
}

} // namespace

QString prizeFilePath()
{
    return dataFolderPath() + QStringLiteral("prizes.dat");
}

PrizeBook readPrizeText(QByteArrayView bytes)
{
    // A byte-order mark from an editor that adds one.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    PrizeBook book;
    for (QByteArray &line : bytes.toByteArray().split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The later line of an issue wins: a hand-added correction goes at
        // the end.
        if (const std::optional<DrawPrizes> prizes = readLine(line))
            book.insert(prizes->issue, *prizes);
    }
    return book;
}

QByteArray prizeText(const PrizeBook &book)
{
    QByteArray text;
    for (const DrawPrizes &prizes : book) {
        text += QByteArray::number(prizes.issue);
        text += kFieldEnd;
        appendOptional(&text, prizes.sales);
        text += kFieldEnd;
        appendOptional(&text, prizes.pool);
        for (const DrawPrizeTier &tier : prizes.tiers) {
            text += kFieldEnd;
            appendOptional(&text, tier.winners);
            text += kTierSplit;
            appendOptional(&text, tier.amount);
        }
        text += "\r\n";
    }
    return text;
}

PrizeBook loadPrizeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readPrizeText(file.readAll());
}

// A file that exists but cannot be read is not replaced: the draws in it
// would be lost. A draw the file cannot hold (an issue outside 2003–2100, a
// negative number) is left out, as a read would leave out its line.
QString mergePrizeFile(const QString &path, const QList<DrawPrizes> &prizes)
{
    PrizeBook book;
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("无法读取奖金文件 %1：%2").arg(nativePath(path), file.errorString());
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return QStringLiteral("无法读取奖金文件 %1：%2").arg(nativePath(path), file.errorString());
        book = readPrizeText(bytes);
        file.close();
    }
    for (const DrawPrizes &draw : prizes) {
        if (fitsTheFile(draw))
            book.insert(draw.issue, draw);
    }

    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("无法创建数据文件夹 %1").arg(nativePath(folder));
    const QString cause = writeFileAtomically(path, prizeText(book));
    if (!cause.isEmpty())
        return QStringLiteral("无法写入奖金文件 %1：%2").arg(nativePath(path), cause);
    return {};
}

} // namespace ssq

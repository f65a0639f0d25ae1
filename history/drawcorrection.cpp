#include "history/drawcorrection.h"

#include "draws/datafiles.h"
#include "draws/drawline.h"
#include "history/historyfile.h"

#include <QFile>

#include <optional>

namespace ssq {

namespace {

int issueOf(const QString &line)
{
    const std::optional<DrawRecord> draw = drawFromRecord(line);
    return draw ? draw->issue.toInt() : 0;
}

// Reads the file, lets `edit` change its lines (returning false when there
// is nothing to change, with `failure` set), keeps the old bytes as .bak and
// writes the new lines.
template <typename Edit> QString changeHistory(const QString &historyPath, Edit edit)
{
    QFile file(historyPath);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("无法打开历史文件 %1：%2").arg(nativePath(historyPath), file.errorString());
    const QByteArray before = file.readAll();
    file.close();
    const std::optional<DecodedHistory> decoded = decodeHistory(before);
    if (!decoded || decoded->hasDecodeErrors)
        return QStringLiteral("历史文件 %1 中有无法识别的字符，为免损坏文件，没有修改。").arg(nativePath(historyPath));
    QStringList lines = splitHistoryLines(decoded->text);
    QString failure;
    if (!edit(lines, &failure))
        return failure;
    const QString backup = historyBackupPath(historyPath);
    if (const QString cause = writeFileAtomically(backup, before); !cause.isEmpty())
        return QStringLiteral("无法保存备份 %1：%2，历史文件没有修改。").arg(nativePath(backup), cause);
    try {
        saveHistory(historyPath, lines, decoded->encoding);
    } catch (const HistoryError &e) {
        return e.message();
    }
    return {};
}

QString notHeld(int issue)
{
    return QStringLiteral("历史中没有 %1 期").arg(issue);
}

} // namespace

QString historyBackupPath(const QString &historyPath)
{
    return historyPath + QStringLiteral(".bak");
}

QString replaceDraw(const QString &historyPath, const QString &record)
{
    const int issue = issueOf(record);
    if (issue == 0)
        return QStringLiteral("不是开奖记录：%1").arg(record);
    return changeHistory(historyPath, [&](QStringList &lines, QString *failure) {
        qsizetype first = -1;
        for (qsizetype i = 0; i < lines.size();) {
            if (issueOf(lines[i]) != issue) {
                ++i;
            } else if (first < 0) {
                first = i++;
            } else {
                lines.removeAt(i);
            }
        }
        if (first < 0) {
            *failure = notHeld(issue);
            return false;
        }
        lines[first] = record;
        return true;
    });
}

QString removeDraw(const QString &historyPath, int issue)
{
    return changeHistory(historyPath, [&](QStringList &lines, QString *failure) {
        const qsizetype removed = lines.removeIf([issue](const QString &line) { return issueOf(line) == issue; });
        if (removed == 0)
            *failure = notHeld(issue);
        return removed > 0;
    });
}

} // namespace ssq

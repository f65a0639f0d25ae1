#include "history/gathereddraws.h"

#include "draws/drawcalendar.h"
#include "draws/drawline.h"
#include "history/drawgate.h"
#include "history/pagefetcher.h"

#include <QStringList>

namespace ssq {

bool issueFollows(int earlier, int later)
{
    return later == earlier + 1
        || (calendar::issueYear(later) > calendar::issueYear(earlier) && calendar::issueNumber(later) == 1);
}

QList<Hole> holesIn(int newestHeld, const Gathered &gathered)
{
    QList<Hole> holes;
    int previous = newestHeld;
    for (auto it = gathered.cbegin(); it != gathered.cend(); ++it) {
        const int issue = it.key();
        if (issue <= newestHeld)
            continue;
        // A source may not reach back to the first draw of all.
        if (previous != 0 && !issueFollows(previous, issue))
            holes.append({ previous, issue });
        previous = issue;
    }
    return holes;
}

QString holeText(const Hole &hole)
{
    const bool sameYear = calendar::issueYear(hole.before) == calendar::issueYear(hole.after);
    const int first = sameYear ? hole.before + 1 : calendar::issueOf(calendar::issueYear(hole.after), 1);
    const int last = hole.after - 1;
    if (!sameYear && first > last) // only the old year's end is missing
        return QStringLiteral("%1 之后至 %2 之前").arg(hole.before).arg(hole.after);
    return first == last ? QString::number(first) : QStringLiteral("%1–%2").arg(first).arg(last);
}

namespace {

void admitDraw(const SourceRun &run, const NoticeDraw &draw, const QString &sourceName, HeldHistory &held)
{
    const std::optional<DrawRecord> record = drawFromRecord(draw.record);
    if (!record)
        throw DownloadFailure { QStringLiteral("%1的答复格式不对").arg(sourceName) };
    const int issue = record->issue.toInt();
    const GateVerdict verdict = checkDraw(held.draws, issue, QDate::fromString(record->date, Qt::ISODate),
        record->numbers, run.today, GateRules::Full);
    switch (verdict.kind) {
    case GateVerdict::Kind::New:
        held.append(draw.record);
        break;
    case GateVerdict::Kind::Held:
        break;
    case GateVerdict::Kind::Conflict:
        held.keepConflict(held.merge.lines().at(verdict.heldIndex), draw.record);
        break;
    case GateVerdict::Kind::Refused:
        throw DownloadFailure { QStringLiteral("%1的 %2 期不合规：%3").arg(sourceName, record->issue, verdict.reason) };
    }
}

} // namespace

QList<DrawPrizes> admitGathered(
    const SourceRun &run, int newestHeld, const Gathered &gathered, const QString &sourceName, HeldHistory &held)
{
    if (const QList<Hole> holes = holesIn(newestHeld, gathered); !holes.isEmpty()) {
        QStringList missing;
        for (const Hole &hole : holes)
            missing.append(holeText(hole));
        throw DownloadFailure { QStringLiteral("%1的答复缺少第 %2 期，本次没有采用").arg(sourceName, missing.join(u'、')) };
    }
    QList<DrawPrizes> prizes;
    for (const NoticeDraw &draw : gathered) {
        admitDraw(run, draw, sourceName, held);
        prizes.append(draw.prizes);
    }
    return prizes;
}

} // namespace ssq

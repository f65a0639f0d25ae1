#include "history/sourcerun.h"

#include "draws/drawline.h"
#include "history/up_ssq.h"

namespace ssq {

bool HeldHistory::append(const QString &record)
{
    if (!merge.append(record))
        return false;
    if (const std::optional<DrawRecord> draw = drawFromRecord(record))
        draws.add(draw->issue.toInt(), QDate::fromString(draw->date, Qt::ISODate), draw->numbers,
            merge.lines().size() - 1);
    return true;
}

void HeldHistory::keepConflict(const QString &heldLine, const QString &record)
{
    const DrawConflict conflict { heldLine, record };
    if (!conflicts.contains(conflict)) // a record on two pages is one conflict
        conflicts.append(conflict);
}

QDeadlineTimer SourceRun::renewedSourceDeadline() const
{
    return sourceDeadlineMs > 0 ? QDeadlineTimer(sourceDeadlineMs) : QDeadlineTimer(QDeadlineTimer::Forever);
}

FetchPace SourceRun::pace() const
{
    return { requestDeadlineMs, renewedSourceDeadline(), requestGapMs };
}

PageFetcher SourceRun::fetcher() const
{
    return PageFetcher(stallTimeoutMs, maxBodyBytes, abort, pace());
}

void SourceRun::pageDone() const
{
    if (progress)
        progress->pagesDone.fetchAndAddRelease(1);
}

void SourceRun::setPagesTotal(int total) const
{
    if (progress)
        progress->pagesTotal.storeRelease(total);
}

} // namespace ssq

#include "history/playersource.h"

#include "history/drawimport.h"
#include "history/pagefetcher.h"

namespace ssq {

void fetchPlayerUrl(const SourceRun &run, const QUrl &url, HeldHistory &held)
{
    // One request after another with no pause: the site's pages are few.
    FetchPace pace = run.pace();
    pace.gapMs = 0;
    PageFetcher fetcher(run.stallTimeoutMs, run.maxBodyBytes, run.abort, pace);
    RequestStyle style;
    style.followSameHostHttps = true;
    fetcher.send(url.toString(QUrl::FullyEncoded), style);
    const PageBody body = fetcher.receive();
    run.pageDone();
    const ImportPlan plan = planImport(body.bytes, held.merge.lines(), run.lastYear, run.today);
    if (!plan.failure.isEmpty())
        throw DownloadFailure { plan.failure };
    for (const ImportConflict &conflict : plan.conflicts)
        held.keepConflict(conflict.held, conflict.imported);
    for (const QString &record : plan.newRecords)
        held.append(record);
}

} // namespace ssq

#include "history/resultssitesource.h"

#include "draws/drawline.h"
#include "history/pagefetcher.h"
#include "history/resultspage.h"

#include <algorithm>
#include <optional>

namespace ssq {

namespace {

const QString kPageFault = QStringLiteral("网页内容不对");

// Appends the draws of one year page. A record whose issue is held with
// other numbers is never appended: the history would hold two versions of
// one draw, and tickets would be settled against the first. It is kept
// aside as a conflict instead.
void appendPageRecords(const PageBody &body, int lastYear, HeldHistory &held)
{
    const std::optional<QStringList> records = readPageRecords(decodePage(body.bytes, body.contentType));
    if (!records)
        throw DownloadFailure { kPageFault };
    for (const QString &record : *records) {
        if (!isPlayableDraw(record, lastYear))
            throw DownloadFailure { QStringLiteral("网页上有不合规的开奖记录") };
        const std::optional<DrawRecord> draw = drawFromRecord(record);
        const int issue = draw ? draw->issue.toInt() : 0;
        // The site's dates are its own text: only the held draws are asked.
        const GateVerdict verdict = draw
            ? checkDraw(held.draws, issue, {}, draw->numbers, {}, GateRules::HeldOnly)
            : GateVerdict {};
        if (verdict.kind == GateVerdict::Kind::Conflict) {
            held.keepConflict(held.merge.lines().at(verdict.heldIndex), record);
            continue;
        }
        // Held with the same numbers is the same draw, whatever date either
        // line gives: a second line of it would show as two rows.
        if (verdict.kind == GateVerdict::Kind::Held)
            continue;
        held.append(record);
    }
}

} // namespace

void fetchResultsSite(const SourceRun &run, const QString &site, HeldHistory &held)
{
    // One request after another with no pause: the site's pages are few.
    FetchPace pace = run.pace();
    pace.gapMs = 0;
    PageFetcher fetcher(run.stallTimeoutMs, run.maxBodyBytes, run.abort, pace);
    try {
        const QString announcement = site + QStringLiteral("/zs/gonggao.php?type=ssq");
        fetcher.send(announcement);
        const PageBody head = fetcher.receive();
        const std::optional<int> newest = readNewestYear(decodePage(head.bytes, head.contentType));
        if (!newest)
            throw DownloadFailure { kPageFault }; // no year after the first issue marker
        const int newestYear = *newest;
        if (newestYear > run.lastYear)
            throw DownloadFailure { QStringLiteral("网页上的年份不合理：%1").arg(newestYear) };
        run.setPagesTotal(1 + std::max(0, newestYear - held.startYear + 1));
        run.pageDone();
        const auto yearPage
            = [&](int year) { return announcement + QStringLiteral("&year=") + QString::number(year); };
        if (held.startYear <= newestYear)
            fetcher.send(yearPage(held.startYear));
        for (int year = held.startYear; year <= newestYear; ++year) {
            const PageBody body = fetcher.receive();
            // Page N+1 is asked for as soon as page N has arrived, before N is
            // read: the site answers on the idle kept-alive connection while
            // this thread decodes and reads. Still one request at a time, in
            // year order.
            if (year < newestYear)
                fetcher.send(yearPage(year + 1));
            appendPageRecords(body, run.lastYear, held);
            fetcher.setSourceDeadline(run.renewedSourceDeadline());
            run.pageDone();
        }
    } catch (const DownloadFailure &) {
        fetcher.cancel(); // a page sent ahead must not go on while the user reads the message
        throw;
    }
}

} // namespace ssq

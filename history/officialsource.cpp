#include "history/officialsource.h"

#include "draws/drawline.h"
#include "history/drawnotice.h"
#include "history/pagefetcher.h"

#include <algorithm>
#include <array>
#include <deque>

namespace ssq {

namespace {

// The service answers only what looks like its own web page asking.
RequestStyle browserStyle()
{
    RequestStyle style;
    style.headers = {
        { "User-Agent", "Mozilla/5.0 (X11; Linux x86_64; rv:128.0) Gecko/20100101 Firefox/128.0" },
        { "Accept", "application/json, text/javascript, */*; q=0.01" },
        { "Accept-Language", "zh-CN,zh;q=0.9" },
        { "X-Requested-With", "XMLHttpRequest" },
        { "Referer", "https://www.cwl.gov.cn/ygkj/wqkjgg/ssq/" },
    };
    style.followSameHostHttps = true;
    return style;
}

// A history far behind takes this many pages at most: more than the whole
// history since 2003. A service that never sends a short page cannot keep a
// run going for ever.
constexpr int kMaxPages = 100;

PageBody receivePage(PageFetcher &fetcher)
{
    try {
        return fetcher.receive();
    } catch (const DownloadFailure &failure) {
        if (failure.httpStatus == 403) // how it turns away what is not a browser
            throw DownloadFailure { QStringLiteral("官方开奖公告拒绝了本程序的请求（HTTP 403）"), 403 };
        throw;
    }
}

DrawNotice readPage(const PageBody &body)
{
    DrawNotice notice = readDrawNotice(body.bytes, body.contentType);
    if (!notice.reason.isEmpty())
        throw DownloadFailure { notice.reason };
    return notice;
}

// Whether an answer holds a whole page, told from its bytes before they are
// read: each draw has one "code" key. A guess only decides whether the next
// page is asked for early; the page read decides whether it is used.
bool looksFull(const PageBody &body)
{
    return body.bytes.count("\"code\"") >= kDrawNoticePageSize;
}

void appendDraw(const SourceRun &run, const NoticeDraw &draw, HeldHistory &held)
{
    const std::optional<DrawRecord> record = drawFromRecord(draw.record);
    if (!record)
        throw DownloadFailure { QStringLiteral("官方开奖公告的答复格式不对") };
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
        throw DownloadFailure { QStringLiteral("官方开奖公告的 %1 期不合规：%2").arg(record->issue, verdict.reason) };
    }
}

} // namespace

QList<DrawPrizes> fetchOfficial(const SourceRun &run, const QUrl &site, HeldHistory &held)
{
    // Two connections, as a browser would open: while one page is read, the
    // next two are on their way. Only a full page sends for more, so an
    // update that finds nothing new stays one request.
    std::array<PageFetcher, 2> fetchers { PageFetcher(run.stallTimeoutMs, run.maxBodyBytes, run.abort),
        PageFetcher(run.stallTimeoutMs, run.maxBodyBytes, run.abort) };
    const int newest = held.draws.newestIssue();
    const auto pageUrl = [&](int pageNo) {
        const QUrl url = newest > 0 ? drawNoticeUrlAfter(site, newest, run.lastYear, pageNo)
                                    : drawNoticePageUrl(site, pageNo);
        return url.toString(QUrl::FullyEncoded);
    };
    // Pages on their way, oldest request first; page n goes on fetcher n % 2.
    std::deque<int> inFlight;
    int nextPage = 1;
    const auto sendNext = [&] {
        if (nextPage > kMaxPages)
            throw DownloadFailure { QStringLiteral("官方开奖公告的答复页数过多") };
        fetchers[nextPage % 2].send(pageUrl(nextPage), browserStyle());
        inFlight.push_back(nextPage++);
    };
    const auto cancelAll = [&] {
        for (PageFetcher &fetcher : fetchers)
            fetcher.cancel();
    };
    // Pages come newest first; the draws are gathered, then appended oldest
    // first, as the history grows.
    QList<NoticeDraw> draws;
    try {
        sendNext();
        while (!inFlight.empty()) {
            const int pageNo = inFlight.front();
            inFlight.pop_front();
            const PageBody body = receivePage(fetchers[pageNo % 2]);
            const bool full = looksFull(body);
            while (full && inFlight.size() < fetchers.size())
                sendNext();
            const DrawNotice page = readPage(body);
            run.pageDone();
            draws.append(page.draws);
            if (!full) {
                cancelAll(); // pages after a short one are empty
                break;
            }
        }
    } catch (const DownloadFailure &) {
        cancelAll();
        throw;
    }
    // Pages of a history that grew while they were read may overlap.
    std::stable_sort(draws.begin(), draws.end(),
        [](const NoticeDraw &a, const NoticeDraw &b) { return a.prizes.issue < b.prizes.issue; });
    QList<DrawPrizes> prizes;
    for (const NoticeDraw &draw : std::as_const(draws)) {
        appendDraw(run, draw, held);
        prizes.append(draw.prizes);
    }
    return prizes;
}

QStringList readOfficialNewest(const SourceRun &run, const QUrl &site)
{
    PageFetcher fetcher(run.stallTimeoutMs, run.maxBodyBytes, run.abort);
    QStringList records;
    fetcher.send(drawNoticePageUrl(site, 1).toString(QUrl::FullyEncoded), browserStyle());
    for (const NoticeDraw &draw : readPage(receivePage(fetcher)).draws)
        records.append(draw.record);
    return records;
}

} // namespace ssq

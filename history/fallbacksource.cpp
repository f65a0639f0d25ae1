#include "history/fallbacksource.h"

#include "draws/drawcalendar.h"
#include "history/gathereddraws.h"
#include "history/pagefetcher.h"
#include "history/table500.h"
#include "history/text17500.h"
#include "history/zhcwjson.h"

#include <algorithm>

namespace ssq {

namespace {

// Enough for the whole history in one answer, where a site allows it.
constexpr int kWholeHistory = 5000;

DrawNotice readAnswer(FallbackSite site, const PageBody &body)
{
    switch (site) {
    case FallbackSite::Table500:
        return readTable500(body.bytes, body.contentType);
    case FallbackSite::Zhcw:
        return readZhcwJson(body.bytes, body.contentType);
    case FallbackSite::Text17500:
        return readText17500(body.bytes, body.contentType);
    }
    return {};
}

QUrl newestUrl(FallbackSite site, const QUrl &address, int count)
{
    switch (site) {
    case FallbackSite::Table500:
        return table500NewestUrl(address, count);
    case FallbackSite::Zhcw:
        return zhcwJsonUrl(address, count);
    case FallbackSite::Text17500:
        return text17500Url(address);
    }
    return {};
}

class FallbackService {
public:
    FallbackService(const SourceRun &run, FallbackSite site)
        : m_run(run)
        , m_site(site)
        , m_fetcher(run.fetcher())
    {
    }

    void ask(const QUrl &url, Gathered &gathered)
    {
        m_fetcher.send(url.toString(QUrl::FullyEncoded));
        const DrawNotice answer = readAnswer(m_site, m_fetcher.receive());
        if (!answer.reason.isEmpty())
            throw DownloadFailure { answer.reason };
        m_fetcher.setSourceDeadline(m_run.renewedSourceDeadline());
        m_run.pageDone();
        for (const NoticeDraw &draw : answer.draws)
            gathered.insert(draw.prizes.issue, draw);
    }

private:
    const SourceRun &m_run;
    const FallbackSite m_site;
    PageFetcher m_fetcher;
};

} // namespace

QString fallbackSiteName(FallbackSite site)
{
    switch (site) {
    case FallbackSite::Table500:
        return kTable500Name.toString();
    case FallbackSite::Zhcw:
        return kZhcwName.toString();
    case FallbackSite::Text17500:
        return kText17500Name.toString();
    }
    return {};
}

QList<DrawPrizes> fetchFallback(const SourceRun &run, FallbackSite site, const QUrl &address, HeldHistory &held)
{
    FallbackService service(run, site);
    const int newestHeld = held.draws.newestIssue();
    Gathered gathered;
    if (site == FallbackSite::Text17500 || newestHeld == 0) {
        service.ask(newestUrl(site, address, kWholeHistory), gathered);
    } else {
        // As the official check: the calendar's count reaches back to the
        // newest held, so nothing new is one small answer.
        const int due = calendar::drawDaysBetween(held.draws.newestDate(), run.today);
        const int count = std::clamp(std::max(due, run.recheckDraws) + 1, 2, kWholeHistory);
        service.ask(newestUrl(site, address, count), gathered);
        if (gathered.isEmpty())
            throw DownloadFailure { QStringLiteral("%1没有给出最新的开奖").arg(fallbackSiteName(site)) };
        const int oldestRead = gathered.firstKey();
        if (oldestRead > newestHeld) {
            if (site == FallbackSite::Table500) {
                // Between two issues that exist: the newest held and the
                // oldest just read.
                service.ask(table500RangeUrl(address, newestHeld, oldestRead), gathered);
            } else {
                const int more = calendar::drawDaysBetween(held.draws.newestDate(), run.today) + count + 10;
                service.ask(newestUrl(site, address, std::min(more * 2, kWholeHistory)), gathered);
            }
        }
    }
    QList<DrawPrizes> prizes = admitGathered(run, newestHeld, gathered, fallbackSiteName(site), held);
    for (DrawPrizes &draw : prizes)
        draw.reportedBy = { fallbackSiteName(site) };
    return prizes;
}

QStringList readFallbackNewest(const SourceRun &run, FallbackSite site, const QUrl &address)
{
    FallbackService service(run, site);
    Gathered gathered;
    service.ask(newestUrl(site, address, 30), gathered);
    QStringList records;
    for (const NoticeDraw &draw : std::as_const(gathered))
        records.append(draw.record);
    return records;
}

} // namespace ssq

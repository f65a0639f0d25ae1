#include "history/officialsource.h"

#include "draws/drawcalendar.h"
#include "draws/drawline.h"
#include "history/drawnotice.h"
#include "history/gathereddraws.h"
#include "history/pagefetcher.h"

#include <QMap>

#include <algorithm>
#include <functional>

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
// history since 2003. A service that never sends an empty page cannot keep a
// run going for ever.
constexpr int kMaxPages = 100;

DrawNotice readPage(const PageBody &body)
{
    DrawNotice notice = readDrawNotice(body.bytes, body.contentType);
    if (!notice.reason.isEmpty() && !notice.nothingFound)
        throw DownloadFailure { notice.reason };
    return notice;
}

// One query of the service at a time, at the run's pace.
class NoticeService {
public:
    NoticeService(const SourceRun &run, const QUrl &site)
        : m_run(run)
        , m_site(site)
        , m_fetcher(run.fetcher())
    {
    }

    DrawNotice ask(const QUrl &url)
    {
        m_fetcher.send(url.toString(QUrl::FullyEncoded), browserStyle());
        DrawNotice notice = readPage(m_fetcher.receive());
        m_fetcher.setSourceDeadline(m_run.renewedSourceDeadline());
        m_run.pageDone();
        return notice;
    }

    // Every page of a query, until a page comes empty or the query's total
    // is in. A page shorter than asked is the service's own page size, not
    // the end: the next page is asked for all the same.
    void pageThrough(const std::function<QUrl(int)> &pageUrl, Gathered &gathered)
    {
        int taken = 0;
        for (int pageNo = 1;; ++pageNo) {
            if (pageNo > kMaxPages)
                throw DownloadFailure { QStringLiteral("官方开奖公告的答复页数过多") };
            const DrawNotice page = ask(pageUrl(pageNo));
            if (page.nothingFound || page.draws.isEmpty())
                return;
            for (const NoticeDraw &draw : page.draws)
                gathered.insert(draw.prizes.issue, draw);
            taken += int(page.draws.size());
            if (page.total && taken >= *page.total)
                return;
        }
    }

    const QUrl &site() const { return m_site; }

private:
    const SourceRun &m_run;
    const QUrl m_site;
    PageFetcher m_fetcher;
};

} // namespace

QList<DrawPrizes> fetchOfficial(const SourceRun &run, const QUrl &site, HeldHistory &held)
{
    NoticeService service(run, site);
    const int newestHeld = held.draws.newestIssue();
    Gathered gathered;
    if (newestHeld == 0) {
        service.pageThrough([&](int pageNo) { return drawNoticePageUrl(site, pageNo); }, gathered);
    } else {
        // The calendar counts the draws that may have come since the newest
        // held (a pause only makes fewer), so one answer usually reaches
        // back to it: nothing new is one answer of a draw or two.
        const int due = calendar::drawDaysBetween(held.draws.newestDate(), run.today);
        const int count = std::clamp(std::max(due, run.recheckDraws) + 1, 2, kDrawNoticePageSize);
        const DrawNotice newest = service.ask(drawNoticeNewestUrl(site, count));
        if (newest.nothingFound || newest.draws.isEmpty())
            throw DownloadFailure { QStringLiteral("官方开奖公告没有给出最新的开奖") };
        for (const NoticeDraw &draw : newest.draws)
            gathered.insert(draw.prizes.issue, draw);
        // More was missing than the count asked for: the range from the
        // newest held to the oldest just read, both issues that exist.
        const int oldestRead = gathered.firstKey();
        if (oldestRead > newestHeld && int(newest.draws.size()) >= count)
            service.pageThrough(
                [&](int pageNo) { return drawNoticeRangeUrl(site, newestHeld, oldestRead, pageNo); }, gathered);
    }
    // A page the service skipped, or sent short, leaves a hole: each is
    // asked for once more, between the issues on either side of it.
    // A hole asked for again may come back with a smaller one (the service
    // skips a page of that range too): a few rounds, each narrower.
    for (int round = 0; round < 3; ++round) {
        const QList<Hole> holes = holesIn(newestHeld, gathered);
        if (holes.isEmpty())
            break;
        for (const Hole &hole : holes) {
            service.pageThrough(
                [&](int pageNo) { return drawNoticeRangeUrl(site, hole.before, hole.after, pageNo); }, gathered);
        }
    }
    return admitGathered(run, newestHeld, gathered, QStringLiteral("官方开奖公告"), held);
}

QStringList readOfficialNewest(const SourceRun &run, const QUrl &site)
{
    NoticeService service(run, site);
    QStringList records;
    for (const NoticeDraw &draw : service.ask(drawNoticePageUrl(site, 1)).draws)
        records.append(draw.record);
    return records;
}

} // namespace ssq

#pragma once

#include "sitefaults.h"
#include "sitehistory.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QStringView>

#include <optional>

class QUrlQuery;

// The official draw-notice service, as the stand-in site plays it:
//
//     /cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=ssq&…
//
// answers {"state":0,"message":"查询成功","result":[…]} in UTF-8, the draws
// newest first. The keys narrow the draws: issueCount=N the newest N (the
// range keys then do not count), issueStart/issueEnd the issues between them
// (both included), and pageNo/pageSize a page of what is left (pageNo from
// 1; without pageSize 30 a page). A page never holds more than the service's
// page cap, whatever pageSize asks; a query without pageNo and pageSize is
// not paged. A key whose value is not a whole number above 0 gets state 1
// with 参数错误, and a query that leaves no draw gets what the real service
// sends then: {"state":1,"message":"查询失败，没有查到数据","result":[]}.
//
// The prize data comes from the site's one recipe (sitefigures.h); tier 7 is
// empty before 2026. The draw objects carry the keys the real service added
// over the years:
//   - a promotion's first prize as "5250000（含加奖250000）" (draws of
//     2013–2015 numbered …0, or "（含派奖2000000）" for those numbered …5);
//   - draws of 2021–2023: zj1, mj1, zj6, mj6 (a promotion's extra winners
//     and amount for tiers 1 and 6), "" but for draws 041–050 of each year;
//   - draws of 2026 on: specialRuleInfo, prizeSpecialInfo, fyjCount,
//     fyjMoney, "" but for fyjCount and fyjMoney of draws whose number is a
//     multiple of 25; a blue2 key on draws whose number is a multiple of 40.
namespace ssq::site {

inline constexpr QStringView drawNoticePath = u"/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice";
inline constexpr int defaultNoticePageCap = 100;
inline constexpr int shortPageSize = 30;

// How the service misbehaves, for tests: a browser check's HTML page instead
// of data, state 1 with a message, the JSON cut off halfway, the first draw
// of the answer with a red of 34, a 403 with an HTML page, the draw before
// an asked range sent too with another blue (a client holding it sees a
// conflict), a body padded past 8 MiB; the faults every source shares
// (sitefaults.h); page 2 of a paged query answered with page 3's draws, so a
// page of draws goes missing; pages of at most shortPageSize draws whatever
// pageSize asks; state 1 with 期号不存在 when issueStart names no draw.
enum class NoticeFault {
    None,
    Html,
    State,
    CutOff,
    BadNumber,
    Forbidden,
    Conflict,
    Oversize,
    Blocked,
    RateLimit,
    Empty,
    Challenge,
    Slow,
    SkipPage,
    ShortPages,
    NoSuchIssue,
};
inline constexpr qsizetype oversizeBytes = 8 * 1024 * 1024 + 1;

// "html", "state", "cut-off", "bad-number", "forbidden", "conflict",
// "oversize", the shared faults' names, "skip-page", "short-pages",
// "no-such-issue"; "none" for None.
QStringList noticeFaultNames();
std::optional<NoticeFault> noticeFaultFromName(QStringView name);

// The shared fault a notice fault is, or None for the notice's own.
SourceFault sharedFault(NoticeFault fault);

// The answer to one query; `draws` oldest first, as the history holds them.
SiteAnswer drawNoticeAnswer(
    const QList<Draw> &draws, const QUrlQuery &query, NoticeFault fault, int pageCap = defaultNoticePageCap);

} // namespace ssq::site

#pragma once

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
// newest first. The keys narrow the draws: issueCount=N the newest N,
// issueStart/issueEnd the issues between them (both included), and
// pageNo/pageSize a page of what is left (pageNo from 1). A key whose value is
// not a whole number above 0 gets state 1.
//
// The prize data is made up by a fixed recipe from the issue, so that it is
// plausible and always the same: tiers 3–6 pay 3000/200/10/5 yuan, tiers 1
// and 2 an amount drawn from the issue, tier 7 does not apply (empty texts).
// None of it is a real draw's.
namespace ssq::site {

inline constexpr QStringView drawNoticePath = u"/cwl_admin/front/cwlkj/search/kjxx/findDrawNotice";

// How the service misbehaves, for tests: a browser check's HTML page instead
// of data, state 1 with a message, the JSON cut off halfway, the first draw
// of the answer with a red of 34, a 403 with an HTML page, the draw before
// an asked range sent too with another blue (a client holding it sees a
// conflict), a body padded past 8 MiB.
enum class NoticeFault { None, Html, State, CutOff, BadNumber, Forbidden, Conflict, Oversize };
inline constexpr qsizetype oversizeBytes = 8 * 1024 * 1024 + 1;

// "html", "state", "cut-off", "bad-number", "forbidden", "conflict",
// "oversize"; "none" for None.
QStringList noticeFaultNames();
std::optional<NoticeFault> noticeFaultFromName(QStringView name);

struct NoticeAnswer {
    int status = 200;
    QByteArray contentType;
    QByteArray body;
};

// The answer to one query; `draws` oldest first, as the history holds them.
NoticeAnswer drawNoticeAnswer(const QList<Draw> &draws, const QUrlQuery &query, NoticeFault fault);

} // namespace ssq::site

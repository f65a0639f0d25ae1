#pragma once

#include "sitefallbacks.h"
#include "sitehistory.h"
#include "sitenotice.h"

#include <QList>

class QHttpServer;

namespace ssq::site {

inline constexpr quint16 defaultPort = 8733;
inline constexpr QStringView historyTextPath = u"/data/ssq.txt";

// How the site behaves: each source's fault, how slowly a slow answer comes,
// the official notice's page cap and the charset of 500彩票网's table.
struct SiteOptions {
    int delayMs = 0; // every answer held back this long first
    NoticeFault noticeFault = NoticeFault::None;
    SourceFault fiveHundredFault = SourceFault::None;
    SourceFault zhcwFault = SourceFault::None;
    SourceFault text17500Fault = SourceFault::None;
    int slowByteMs = 3000; // a slow answer's body: one byte this often
    int noticePageCap = defaultNoticePageCap;
    PageCharset fiveHundredCharset = PageCharset::Utf8;
};

// Serves, from the given draws:
//   /zs/gonggao.php?type=ssq             the announcement page
//   /zs/gonggao.php?type=ssq&year=YYYY   one year's draws
//   /soft/?40239                         the download page
//   /data/ssq.txt                        the whole history as a text file
//   /cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=ssq&…
//                                        the official draw-notice service's
//                                        answer (sitenotice.h): issueCount,
//                                        issueStart, issueEnd, pageNo, pageSize
//   /ssq/history/newinc/history.php?start=NNNNN&end=NNNNN, ?limit=N
//                                        500彩票网's history table
//   /port/client_json.php?transactionType=10001001&lotteryId=1&issueCount=N
//                        &pageNum=P&pageSize=S[&callback=NAME]
//                                        中彩网's JSON (JSONP with callback)
//   /ssq_asc.txt                         17500's whole history as text
//                                        (sitefallbacks.h for those three)
// each source misbehaving as its fault in `options` says. Everything else is
// answered 404. Each answer is held back for delayMs first, as a distant
// site's would be.
void addSiteRoutes(QHttpServer &server, const QList<Draw> &draws, const SiteOptions &options);

// The same with only a delay and the official notice's fault.
void addSiteRoutes(QHttpServer &server, const QList<Draw> &draws, int delayMs = 0,
    NoticeFault noticeFault = NoticeFault::None);

// Listens on 127.0.0.1 only. Returns the port, or 0 when the port cannot be
// taken. Port 0 picks a free port.
quint16 listenOnLoopback(QHttpServer &server, quint16 port);

} // namespace ssq::site

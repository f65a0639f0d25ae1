#pragma once

#include "sitehistory.h"
#include "sitenotice.h"

#include <QList>

class QHttpServer;

namespace ssq::site {

inline constexpr quint16 defaultPort = 8733;
inline constexpr QStringView historyTextPath = u"/data/ssq.txt";

// Serves, from the given draws:
//   /zs/gonggao.php?type=ssq             the announcement page
//   /zs/gonggao.php?type=ssq&year=YYYY   one year's draws
//   /soft/?40239                         the download page
//   /data/ssq.txt                        the whole history as a text file
//   /cwl_admin/front/cwlkj/search/kjxx/findDrawNotice?name=ssq&…
//                                        the official draw-notice service's
//                                        answer (sitenotice.h), misbehaving as
//                                        noticeFault says
// Everything else is answered 404. Each page is held back for delayMs first,
// as a distant site's would be.
void addSiteRoutes(QHttpServer &server, const QList<Draw> &draws, int delayMs = 0,
    NoticeFault noticeFault = NoticeFault::None);

// Listens on 127.0.0.1 only. Returns the port, or 0 when the port cannot be
// taken. Port 0 picks a free port.
quint16 listenOnLoopback(QHttpServer &server, quint16 port);

} // namespace ssq::site

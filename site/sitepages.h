#pragma once

#include "sitehistory.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The HTML pages of the stand-in results site, as text. A draw row carries,
// in this order and nowhere else on the page, the four texts a reader finds
// the fields by:
//
//     end"> 2026096   BDE9FD">2026-08-20   STYLE13">01&nbsp;04&nbsp;...&nbsp;31   STYLE12">04
//
// Pages are sent in GBK and say so in their <meta charset>.
namespace ssq::site {

// How many draws the announcement page lists, newest first.
inline constexpr int announcementDrawCount = 20;

// The newest draws of the history (its last entries), newest first.
QString announcementPage(const QList<Draw> &draws);

// The draws of one year, in history order (oldest first). A year without
// draws gives a page with no draw rows.
QString yearPage(const QList<Draw> &draws, int year);

QString downloadPage();

// The whole history as a plain text file, the way public places publish it:
// a header line, then one draw a line, oldest first, in UTF-8:
// "2026096 2026-08-20 01 04 16 22 26 31 04".
QByteArray historyTextFile(const QList<Draw> &draws);

QString notFoundPage();

QByteArray toGbk(const QString &page);

} // namespace ssq::site

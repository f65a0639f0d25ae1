#pragma once

#include "draws/drawprizes.h"
#include "history/sourcerun.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The other draw sites players' tools read, for where the lottery's own
// notices cannot be reached (outside mainland China, behind a challenge):
// 500彩票网's history table, 中彩网's JSON and 17500's whole-history file.
namespace ssq {

enum class FallbackSite { Table500, Zhcw, Text17500 };

// "500彩票网", "中彩网", "17500".
QString fallbackSiteName(FallbackSite site);

// Asks the site for the draws the history lacks and appends them, each
// through every rule of the gate, as the official notices' are. A check
// asks for the newest few draws by count; a longer gap is filled by a range
// of issues that exist (500彩票网), a larger count (中彩网), or is in the
// whole file (17500). The prize data returned names the site: figures that
// only it gave are not confirmed. Throws DownloadAborted or DownloadFailure.
QList<DrawPrizes> fetchFallback(const SourceRun &run, FallbackSite site, const QUrl &address, HeldHistory &held);

// The records of the site's newest draws, oldest first, for a look at what
// it offers. Throws DownloadAborted or DownloadFailure.
QStringList readFallbackNewest(const SourceRun &run, FallbackSite site, const QUrl &address);

} // namespace ssq

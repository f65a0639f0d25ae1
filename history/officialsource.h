#pragma once

#include "draws/drawprizes.h"
#include "history/sourcerun.h"

#include <QList>
#include <QStringList>
#include <QUrl>

namespace ssq {

// Asks the official draw-notice service at `site` for the draws after the
// newest one held (every draw, page by page, for a history without one) and
// appends them to `held`. Each draw passes every rule of the gate: a draw
// the calendar or the history contradicts fails the whole source, except
// one held with other numbers, which is kept aside as a conflict. Returns
// the prize data of the draws it read. Throws DownloadAborted or
// DownloadFailure.
QList<DrawPrizes> fetchOfficial(const SourceRun &run, const QUrl &site, HeldHistory &held);

// The records of the service's first page, its newest draws, oldest first.
// Throws DownloadAborted or DownloadFailure.
QStringList readOfficialNewest(const SourceRun &run, const QUrl &site);

} // namespace ssq

#pragma once

#include "draws/drawprizes.h"
#include "history/drawnotice.h"
#include "history/sourcerun.h"

#include <QList>
#include <QMap>
#include <QString>

// What the sources that give draws by issue (the official notices and the
// other draw sites) share once their answers are in: the draws gathered by
// issue, the check that they leave no hole after the newest one held, and
// the gate every draw passes on its way into the history.
namespace ssq {

using Gathered = QMap<int, NoticeDraw>;

// Two issues with none between them: the next number of the same year, or
// the first of a later year (a year's last number is not known beforehand).
bool issueFollows(int earlier, int later);

// A stretch of issues missing between two that are held or gathered.
struct Hole {
    int before = 0;
    int after = 0;
};

// The holes from `newestHeld` (0: none held, and the first gathered may be
// any) to the newest gathered.
QList<Hole> holesIn(int newestHeld, const Gathered &gathered);

// "2026094–2026115", "2027001–2027002" (at a year's change the old year's
// end is not known), or one issue.
QString holeText(const Hole &hole);

// Appends the gathered draws after checking that they leave no hole; every
// draw passes every rule of the gate: one held with other numbers is kept
// aside, one the calendar or the history refuses fails the source (named
// `sourceName`). Returns the prize data of the draws. Throws
// DownloadFailure.
QList<DrawPrizes> admitGathered(
    const SourceRun &run, int newestHeld, const Gathered &gathered, const QString &sourceName, HeldHistory &held);

} // namespace ssq

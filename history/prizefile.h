#pragma once

#include "draws/drawprizes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>

// The announced prize amounts of the draws, kept beside the history in a
// file of their own (prizes.dat in the data folder). The program works the
// same without it: a draw with no entry is one whose amounts are unknown.
namespace ssq {

// The file's place: the data folder's prizes.dat.
QString prizeFilePath();

// The draws' prizes by issue.
using PrizeBook = QMap<int, DrawPrizes>;

// Reads the file's bytes. A line that cannot be read is left out; the rest
// stand.
PrizeBook readPrizeText(QByteArrayView bytes);
// The file's bytes for `book`, oldest draw first.
QByteArray prizeText(const PrizeBook &book);

// Reads the file at `path`; a missing or unreadable file is an empty book.
PrizeBook loadPrizeFile(const QString &path);

// What is known of a draw once `brought` comes for one the book holds: the
// lottery's notices win over any other site; the same site again gives its
// newer figures; a second site confirms the draw, and of its figures only
// those both give alike are kept.
DrawPrizes combinedPrizes(const DrawPrizes &held, const DrawPrizes &brought);

// Adds `prizes` to the file at `path` (a draw already in it is combined with
// its entry, as combinedPrizes() says) and writes it whole, atomically. Returns why it could not, or "" when it
// was written.
QString mergePrizeFile(const QString &path, const QList<DrawPrizes> &prizes);

} // namespace ssq

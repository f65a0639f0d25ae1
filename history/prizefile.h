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

// Adds `prizes` to the file at `path` (a draw already in it is replaced)
// and writes it whole, atomically. Returns why it could not, or "" when it
// was written.
QString mergePrizeFile(const QString &path, const QList<DrawPrizes> &prizes);

} // namespace ssq

#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// The moment a bet was kept, as the kept-bets file writes it: its date, its
// time to the minute and its offset from UTC, "2026-12-14 15:02+08:00", so
// that a file read on a computer in another zone means the same moment.
namespace ssq {

// "2026-12-14 15:02+08:00": the moment as a clock in its own offset shows it.
QString keptTimeText(const QDateTime &moment);

// The moment of a date word and a time word: "15:02+08:00", or "15:02" as
// lines written before offsets were, read as China time, where the program
// ran. Invalid when either is not readable.
QDateTime readKeptTime(QByteArrayView date, QByteArrayView time);

// What a bet kept at `now` stores: the moment in China time, to the minute.
QDateTime keptTime(const QDateTime &now);

} // namespace ssq

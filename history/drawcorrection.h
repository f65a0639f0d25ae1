#pragma once

#include <QString>

// Setting a wrong draw right in the history file: one issue's line replaced
// by the right record, or taken out. Each change first keeps the file as it
// was beside it, as ssq.dat.bak (one copy, overwritten by the next change),
// then writes the file whole, atomically, in its own encoding. The caller
// holds the file (HistorySync's gate), as every writer does.
namespace ssq {

// "<history file>.bak".
QString historyBackupPath(const QString &historyPath);

// Makes `record` (history-file form) the one line of its issue: the first
// line of that issue takes its text in place and any later line of the same
// issue goes. Returns the failure for the user, empty on success; the file
// stays as it was on failure, and when the issue is not held.
QString replaceDraw(const QString &historyPath, const QString &record);

// Takes every line of `issue` (2026097) out of the file. Same results.
QString removeDraw(const QString &historyPath, int issue);

} // namespace ssq

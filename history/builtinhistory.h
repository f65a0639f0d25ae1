#pragma once

#include <QString>
#include <QStringList>

// The draws the program carries with it, so that a first start without a
// reachable results site still has a history: every draw from 2003001 on, up
// to the newest one known when the program was built, in the history file's
// record form, oldest first.
namespace ssq {

QStringList builtInHistoryLines();

// The issue of the newest built-in draw, such as "2026096".
QString builtInLastIssue();

// Writes the built-in draws to `path` when no file is there or it holds no
// byte, in the form a download writes (the ANSI code page, CR LF, through the
// atomic save). A file with any byte in it is never touched, whatever it
// holds. Returns whether it wrote; throws HistoryError when the write fails.
bool seedBuiltInHistory(const QString &path);

} // namespace ssq

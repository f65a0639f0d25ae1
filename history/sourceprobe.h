#pragma once

#include "history/drawsource.h"

#include <QString>

// One look at a source without writing anything: what "添加网址…" shows
// before it saves an address, and what "立即检查" reports of one source.
namespace ssq {

struct SourceProbe {
    // Not empty when the source could not be read: why, in a few words.
    QString reason;
    // The draws it offers and the newest one's issue ("2026096"). A source
    // read only for its newest draws (the official one, the results site)
    // has `wholeHistory` false, and `draws` counts only what was read.
    int draws = 0;
    QString newestIssue;
    bool wholeHistory = true;

    // "共 3,493 期，最新 2026096 期", "可以读取，最新 2026096 期", or the
    // reason.
    QString text() const;
};

struct ProbeLimits {
    int stallTimeoutMs = 30'000;
    qint64 maxBodyBytes = 8 * 1024 * 1024;
};

// Reads the source once, on the calling thread, which must not be the
// window's: it blocks until the answer is in. For the official source and
// the results site it reads what they offer of the newest year.
SourceProbe probeDrawSource(const DrawSource &source, const ProbeLimits &limits = {});

// Ends every probe going, from any thread: each returns within a moment with
// the reason "已取消". A window that closes calls it, so that a probe of a
// site that does not answer never holds up the program's exit.
void cancelSourceProbes();

} // namespace ssq

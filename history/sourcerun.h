#pragma once

#include "draws/textencoding.h"
#include "history/drawgate.h"
#include "history/drawmerge.h"
#include "history/pagefetcher.h"
#include "history/resultspage.h"

#include <QDate>
#include <QList>

#include <atomic>

// What the download's sources share while one run goes: the history as held
// so far, and the run's limits. Each source works on its own copy of the
// history, so a source that fails halfway leaves nothing of itself behind.
namespace ssq {

struct DownloadProgress;

// The history file's lines, their encoding, and the year to resume at.
struct HeldHistory {
    DrawMerge merge;
    HeldDraws draws; // what the merge holds, by issue, for the gate
    TextEncoding encoding = TextEncoding::Ansi;
    int startYear = kFirstDrawYear;
    // Records a source gave for an issue held with other numbers: never
    // written, handed to the window to show beside the held ones.
    QList<DrawConflict> conflicts;

    // Appends a record that passed the gate; returns whether it was new.
    bool append(const QString &record);
    // Keeps a conflicting record aside, once.
    void keepConflict(const QString &heldLine, const QString &record);
};

struct SourceRun {
    int stallTimeoutMs = 30'000;
    qint64 maxBodyBytes = 8 * 1024 * 1024;
    const std::atomic<bool> &abort;
    DownloadProgress *progress = nullptr;
    // No draw lies after this year (next year, as China counts it).
    int lastYear = 0;
    // China time's today: no draw an outside source brings is dated after it.
    QDate today;
    // However a site answers, a run ends: a request that has not come whole
    // in requestDeadlineMs fails, and so does a source that has read nothing
    // for sourceDeadlineMs. Requests to one site go at least requestGapMs
    // apart.
    int requestDeadlineMs = 15'000;
    int sourceDeadlineMs = 25'000;
    int requestGapMs = 1'000;
    // The newest draws held that a check asks for again, to confirm what
    // only one other site gave of them.
    int recheckDraws = 0;

    // The pace of a source that starts now.
    FetchPace pace() const;
    PageFetcher fetcher() const;
    // The source's deadline renewed, after a page that read well.
    QDeadlineTimer renewedSourceDeadline() const;

    void pageDone() const;
    void setPagesTotal(int total) const;
};

} // namespace ssq

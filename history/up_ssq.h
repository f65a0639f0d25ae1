#pragma once

#include "history/drawgate.h"
#include "history/drawsource.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QString>
#include <QThread>

#include <functional>

// The download worker: brings the history file up to date from the results
// site on a thread of its own.
//
// One run loads ssq.dat, resumes at the year of its last line (2003 when
// empty), reads the newest year from the announcement page, fetches one page
// per year, appends the draws the file does not hold yet and writes the file
// whole. Whatever happens, the run ends by adding one to the caller's
// download-finished counter; the window polls that counter.
//
// Only one run goes at a time: while a run is going, start() refuses another,
// so two runs never write the file together.

class QNetworkAccessManager;

namespace ssq {

// What a run has done so far. The worker writes it; the UI thread may read it
// at any moment, so a window can show the run's progress and its outcome
// without the worker ever touching a widget. start() resets it.
struct DownloadProgress {
    // Pages fetched so far: the announcement page, then one per year.
    QAtomicInt pagesDone;
    // The run's page count (the announcement plus the year pages); 0 until
    // the announcement page has named the newest year.
    QAtomicInt pagesTotal;
    // Draws the run appended to the history file. Set before the counter is
    // raised, and only when the file was written.
    QAtomicInt added;
    // 1 when the run ended by writing the file, set before the counter is
    // raised; 0 when it failed or was aborted.
    QAtomicInt succeeded;
    // 1 when the download itself failed (the run told the user so), set
    // before the counter is raised.
    QAtomicInt failed;

    // Draws the site gave for an issue the history holds with other
    // numbers, which the run did not write; set before `succeeded`.
    void setConflicts(QList<DrawConflict> conflicts);
    QList<DrawConflict> conflicts() const;

    // What each source of the run did, in the order they were tried; set
    // before the counter is raised.
    void setOutcomes(QList<SourceOutcome> outcomes);
    QList<SourceOutcome> outcomes() const;

private:
    mutable QMutex m_lock;
    QList<DrawConflict> m_conflicts;
    QList<SourceOutcome> m_outcomes;
};

struct DownloadSettings {
    // The download-finished counter, raised once at the end of every run.
    QAtomicInt *finished = nullptr;

    // Shows one message to the user and returns once it has been dismissed
    // (or the program is shutting down). Called on the worker's thread; the
    // implementation must show it on the UI thread.
    std::function<void(const QString &)> tellUser;

    // Optional: where the run reports its progress and outcome. Must outlive
    // the run.
    DownloadProgress *progress = nullptr;

    // The results site. The program passes its built-in address.
    QString site;
    // The sources in the order they are tried, the disabled ones among
    // them. Empty: the results site at `site` alone, which then behaves as
    // it always has.
    QList<DrawSource> sources;

    // A request that makes no progress for this long fails.
    int stallTimeoutMs = 30'000;
    // A page body larger than this fails.
    qint64 maxBodyBytes = 8 * 1024 * 1024;
    // With sources: a request not whole after requestDeadlineMs fails, a
    // source that has read nothing for sourceDeadlineMs fails, and requests
    // to one site go requestGapMs apart. With every source failing slowly a
    // run still ends within about a minute.
    int requestDeadlineMs = 15'000;
    int sourceDeadlineMs = 25'000;
    int requestGapMs = 1'000;
    // The moment the run takes for now; China time's clock when unset.
    std::function<QDateTime()> now;
    // Where the history file lives; defaults to historyFilePath(), built anew
    // at the start of each run.
    std::function<QString()> historyPath;
    // Where the announced prize amounts are kept; defaults to
    // prizeFilePath().
    std::function<QString()> prizesPath;
};

// The message shown when the download fails.
QString downloadFailedMessage();

// The message when every source that was tried failed: that message, each
// source's reason on a line of its own, and where to choose others. Without
// outcomes (the results site alone), the message as it always was.
QString sourcesFailedMessage(const QList<SourceOutcome> &outcomes);

class get_ssq : public QThread {
    Q_OBJECT

public:
    // Starts a run unless one is already going: sets *settings.finished to 0,
    // then starts the worker on its own thread. Returns false, and does
    // nothing at all (the counter is left alone), when a run is going; that
    // run's end will raise the counter. The worker deletes itself when it
    // ends. Call from the UI thread only.
    static bool start(const DownloadSettings &settings);

    // True from a successful start() until the run has raised its counter.
    static bool isRunning();

    // Asks a running worker to stop (its transfer is aborted, nothing is
    // written, nobody is told) and waits up to timeoutMs for its thread to
    // end. Returns true when no worker thread is left running, so nothing of
    // the run touches the counter or the settings after it. Used at program
    // exit; call from the UI thread only.
    static bool shutdown(int timeoutMs);

    ~get_ssq() override;

protected:
    void run() override;

private:
    explicit get_ssq(const DownloadSettings &settings);
    void Execute();

    DownloadSettings m_settings;
};

} // namespace ssq

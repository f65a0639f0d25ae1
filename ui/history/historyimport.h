#pragma once

#include "history/drawimport.h"

#include <QFutureWatcher>
#include <QObject>
#include <QStringList>

#include <functional>

namespace ssq {

class HistorySync;

// Runs an import's two steps off the user-interface thread: reading and
// checking the file (the plan), and, once the user has confirmed, writing
// the new draws into ssq.dat. The window only shows what comes back.
//
// One writer at a time: a download run loads ssq.dat at its start and writes
// it whole at its end, so an import written in between would be lost. The
// write therefore takes the file from HistorySync's gate first, and waits
// while a download (or another writer) holds it; an update asked for while
// the import writes is refused by the same gate. Once written, the gate
// reads the file again and the window's table follows.
//
// Going away waits for neither step: a read of the file the user named may
// never end (a pipe, a share that no longer answers), and the window closes
// at once; what a step brings after that is dropped.
class HistoryImport : public QObject {
    Q_OBJECT

public:
    HistoryImport(std::function<QString()> historyPath, HistorySync *gate, QObject *parent = nullptr);
    ~HistoryImport() override;

    // Reads and checks `path` against the history file; planned() follows.
    // False, and nothing done, while a plan or a write is going.
    bool plan(const QString &path);

    // Writes `records` (history-file form, oldest first); written() follows.
    // Waits for a running download first. False while a plan or a write is
    // going.
    bool write(const QStringList &records);

    bool isBusy() const { return m_busy; }

    // For the program's end: gives a read of a user's file that is going up
    // to `msecs` to end, so that none runs on while the program's own state
    // is torn down. One that hangs is left to the end of the process.
    static void waitForFileReads(int msecs);

signals:
    void planned(const ssq::ImportPlan &plan);
    void waitingForDownload();
    void written(const ssq::ImportWrite &outcome);

private:
    void startWrite();

    std::function<QString()> m_historyPath;
    HistorySync *m_gate;
    QStringList m_pending;
    bool m_busy = false;
    // A write asked for while another writer held the file.
    bool m_waiting = false;
    QFutureWatcher<ImportPlan> m_planWatcher;
    QFutureWatcher<ImportWrite> m_writeWatcher;
};

} // namespace ssq

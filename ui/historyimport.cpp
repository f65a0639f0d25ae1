#include "historyimport.h"

#include "historysync.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ssq {

HistoryImport::HistoryImport(
    std::function<QString()> historyPath, HistorySync *gate, QObject *parent)
    : QObject(parent)
    , m_historyPath(std::move(historyPath))
    , m_gate(gate)
{
    qRegisterMetaType<ssq::ImportPlan>();
    qRegisterMetaType<ssq::ImportWrite>();
    // A write that waits takes the file as soon as the gate gives it back.
    connect(m_gate, &HistorySync::fileFreed, this, [this] {
        if (m_waiting && m_gate->tryBeginWrite())
            startWrite();
    });
    connect(&m_planWatcher, &QFutureWatcher<ImportPlan>::finished, this, [this] {
        m_busy = false;
        emit planned(m_planWatcher.result());
    });
    connect(&m_writeWatcher, &QFutureWatcher<ImportWrite>::finished, this, [this] {
        m_busy = false;
        const ImportWrite outcome = m_writeWatcher.result();
        // Gives the file back; when draws were added, it is read again and
        // the table shows them.
        m_gate->endWrite(outcome.failure.isEmpty() && outcome.added > 0);
        emit written(outcome);
    });
}

// A step still running on a worker ends before the watchers go (program exit).
HistoryImport::~HistoryImport()
{
    m_planWatcher.waitForFinished();
    m_writeWatcher.waitForFinished();
}

bool HistoryImport::plan(const QString &path)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_planWatcher.setFuture(QtConcurrent::run(&planImportFile, path, m_historyPath(), lastDrawYear(), calendar::chinaToday()));
    return true;
}

bool HistoryImport::write(const QStringList &records)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_pending = records;
    if (!m_gate->tryBeginWrite()) {
        m_waiting = true;
        emit waitingForDownload();
        return true;
    }
    startWrite();
    return true;
}

void HistoryImport::startWrite()
{
    m_waiting = false;
    m_writeWatcher.setFuture(QtConcurrent::run(&writeImport, m_historyPath(), std::exchange(m_pending, {}), calendar::chinaToday()));
}

} // namespace ssq

#include "historyimport.h"

#include "historysync.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ssq {

namespace {

// How often a write that waits asks the gate for the file again.
constexpr int kDownloadWaitPollMs = 200;

} // namespace

HistoryImport::HistoryImport(
    std::function<QString()> historyPath, HistorySync *gate, QObject *parent)
    : QObject(parent)
    , m_historyPath(std::move(historyPath))
    , m_gate(gate)
{
    qRegisterMetaType<ssq::ImportPlan>();
    qRegisterMetaType<ssq::ImportWrite>();
    m_waitTimer.setInterval(kDownloadWaitPollMs);
    connect(&m_waitTimer, &QTimer::timeout, this, [this] {
        if (m_gate->tryBeginWrite())
            startWrite();
    });
    connect(&m_planWatcher, &QFutureWatcher<ImportPlan>::finished, this, [this] {
        m_busy = false;
        emit planned(m_planWatcher.result());
    });
    connect(&m_writeWatcher, &QFutureWatcher<ImportWrite>::finished, this, [this] {
        m_busy = false;
        m_writing = false;
        const ImportWrite outcome = m_writeWatcher.result();
        // Gives the file back; when draws were added, it is read again and
        // the table shows them.
        m_gate->endWrite(outcome.failure.isEmpty() && outcome.added > 0);
        emit written(outcome);
    });
}

HistoryImport::~HistoryImport()
{
    waitForWorker();
}

void HistoryImport::waitForWorker()
{
    m_planWatcher.waitForFinished();
    m_writeWatcher.waitForFinished();
}

bool HistoryImport::plan(const QString &path)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_planWatcher.setFuture(QtConcurrent::run(&planImportFile, path, m_historyPath(), lastDrawYear()));
    return true;
}

bool HistoryImport::write(const QStringList &records)
{
    if (m_busy)
        return false;
    m_busy = true;
    m_pending = records;
    if (!m_gate->tryBeginWrite()) {
        m_waitTimer.start();
        emit waitingForDownload();
        return true;
    }
    startWrite();
    return true;
}

void HistoryImport::startWrite()
{
    m_waitTimer.stop();
    m_writing = true;
    m_writeWatcher.setFuture(QtConcurrent::run(&writeImport, m_historyPath(), std::exchange(m_pending, {})));
}

} // namespace ssq

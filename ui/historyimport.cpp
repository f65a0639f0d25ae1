#include "historyimport.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ssq {

namespace {

// How often a write that waits looks whether the download has ended.
constexpr int kDownloadWaitPollMs = 200;

} // namespace

HistoryImport::HistoryImport(
    std::function<QString()> historyPath, std::function<bool()> downloadRunning, QObject *parent)
    : QObject(parent)
    , m_historyPath(std::move(historyPath))
    , m_downloadRunning(std::move(downloadRunning))
{
    qRegisterMetaType<ssq::ImportPlan>();
    qRegisterMetaType<ssq::ImportWrite>();
    m_waitTimer.setInterval(kDownloadWaitPollMs);
    connect(&m_waitTimer, &QTimer::timeout, this, [this] {
        if (!m_downloadRunning())
            startWrite();
    });
    connect(&m_planWatcher, &QFutureWatcher<ImportPlan>::finished, this, [this] {
        m_busy = false;
        emit planned(m_planWatcher.result());
    });
    connect(&m_writeWatcher, &QFutureWatcher<ImportWrite>::finished, this, [this] {
        m_busy = false;
        m_writing = false;
        emit written(m_writeWatcher.result());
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
    if (m_downloadRunning()) {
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

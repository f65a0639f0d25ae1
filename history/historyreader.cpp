#include "historyreader.h"

#include <QThread>

namespace ssq {

HistoryReader::HistoryReader(QObject *parent)
    : QObject(parent)
{
}

HistoryReader::~HistoryReader()
{
    if (m_thread)
        m_thread->wait();
}

bool HistoryReader::start(const QString &path)
{
    if (m_thread)
        return false;
    std::packaged_task<HistoryText()> read([path] { return loadHistory(path); });
    m_result = read.get_future();
    m_thread.reset(QThread::create(std::move(read)));
    m_thread->setObjectName(QStringLiteral("HistoryReader"));
    // Queued to this object's thread; dropped if the reader is gone by then.
    connect(m_thread.get(), &QThread::finished, this, &HistoryReader::readEnded, Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void HistoryReader::readEnded()
{
    // The thread has finished its work; wait() returns once it is gone.
    m_thread->wait();
    m_thread.reset();
    emit finished();
}

HistoryText HistoryReader::takeResult()
{
    return m_result.get();
}

} // namespace ssq

#pragma once

#include "historyfile.h"

#include <QObject>
#include <QString>

#include <future>
#include <memory>

class QThread;

namespace ssq {

// Reads the history file on a thread of its own, so that a caller on the
// user-interface thread never waits for a large file: loadHistory() of a
// 50 MB file takes most of a second.
//
// One read at a time. finished() comes on the thread the reader lives in,
// after the read's thread has ended; takeResult() then gives the text, or
// throws what loadHistory() threw. Destroying the reader waits for a read
// that is going and drops its result.
class HistoryReader : public QObject {
    Q_OBJECT

public:
    explicit HistoryReader(QObject *parent = nullptr);
    ~HistoryReader() override;

    // Starts reading `path`. Returns false, and does nothing, while a read is
    // going.
    bool start(const QString &path);
    bool isReading() const { return m_thread != nullptr; }

    // The outcome of the read that has ended, once: its text, or the
    // HistoryError (or other exception) of loadHistory() rethrown.
    HistoryText takeResult();

signals:
    void finished();

private:
    void readEnded();

    std::unique_ptr<QThread> m_thread;
    std::future<HistoryText> m_result;
};

} // namespace ssq

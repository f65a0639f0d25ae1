#pragma once

#include <QByteArray>
#include <QSemaphore>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// A named pipe in place of a file, for tests that must see what code does
// while its read of that file is still going: the read waits until the pipe's
// writer is released. The writer gives up waiting after `limitMs`, so code
// that blocks on the pipe where it should not makes a test fail, never hang.
// POSIX only: isValid() is false elsewhere.
class FifoFile {
public:
    FifoFile(const QString &path, QByteArray bytes, int limitMs = 3000);
    ~FifoFile();

    bool isValid() const { return m_valid; }
    // Lets the writer write the bytes and close the pipe.
    void release();
    // The writer has written all bytes.
    bool written() const { return m_written; }

private:
    QByteArray m_bytes;
    QSemaphore m_go;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_written { false };
    bool m_valid = false;
};

// The lines as ssq.dat holds them: GBK, every line ended by CR LF.
QByteArray historyFileBytes(const QStringList &lines);

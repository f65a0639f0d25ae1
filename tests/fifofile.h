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
// With `writtenAtOnce`, the writer gives that many bytes to the first reader
// without waiting and keeps the pipe open, so that the read stalls in the
// middle of the file until the writer is released.
// POSIX only: isValid() is false elsewhere.
class FifoFile {
public:
    FifoFile(const QString &path, QByteArray bytes, int limitMs = 3000, qsizetype writtenAtOnce = 0);
    ~FifoFile();

    bool isValid() const { return m_valid; }
    // Lets the writer write the (rest of the) bytes and close the pipe.
    void release();
    // A reader has opened the pipe and the first `writtenAtOnce` bytes are in it.
    bool firstPartWritten() const { return m_firstPartWritten; }
    // The writer has written all bytes.
    bool written() const { return m_written; }

private:
    QByteArray m_bytes;
    QSemaphore m_go;
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_firstPartWritten { false };
    std::atomic<bool> m_written { false };
    bool m_valid = false;
};

// Makes a named pipe at `path` that no one writes to: a read of it would
// wait for good. False where there are none (not POSIX) or it fails.
bool makeNamedPipe(const QString &path);

// The lines as ssq.dat holds them: GBK, every line ended by CR LF.
QByteArray historyFileBytes(const QStringList &lines);

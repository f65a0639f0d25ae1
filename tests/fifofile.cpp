#include "fifofile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStringEncoder>
#include <QThread>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifdef Q_OS_UNIX
namespace {

// Writes `bytes` whole; false when the reader has gone.
bool writeWhole(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace
#endif

FifoFile::FifoFile(const QString &path, QByteArray bytes, int limitMs, qsizetype writtenAtOnce)
    : m_bytes(std::move(bytes))
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    m_valid = makeNamedPipe(path);
    if (!m_valid)
        return;
    // A reader that closes early must fail the write, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    const qsizetype firstPart = std::clamp(writtenAtOnce, qsizetype(0), m_bytes.size());
    m_thread.reset(QThread::create([this, name, limitMs, firstPart] {
        if (firstPart == 0)
            m_go.tryAcquire(1, limitMs);
        // Opening for writing without a reader fails at once; wait a while
        // for one (the code under test, when part of the file goes at once).
        const QDeadlineTimer deadline(firstPart == 0 ? 5000 : limitMs);
        int fd = -1;
        while ((fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO
            && !deadline.hasExpired())
            QThread::msleep(5);
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, 0);
        const QByteArrayView all(m_bytes);
        if (!writeWhole(fd, all.first(firstPart))) {
            ::close(fd);
            return;
        }
        m_firstPartWritten = true;
        if (firstPart > 0)
            m_go.tryAcquire(1, limitMs);
        m_written = writeWhole(fd, all.sliced(firstPart));
        ::close(fd);
    }));
    m_thread->start();
#else
    Q_UNUSED(path);
    Q_UNUSED(limitMs);
    Q_UNUSED(writtenAtOnce);
#endif
}

FifoFile::~FifoFile()
{
    release();
    if (m_thread)
        m_thread->wait();
}

void FifoFile::release()
{
    m_go.release();
}

bool makeNamedPipe(const QString &path)
{
#ifdef Q_OS_UNIX
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
#else
    Q_UNUSED(path);
    return false;
#endif
}

QByteArray historyFileBytes(const QStringList &lines)
{
    QStringEncoder gbk("GBK");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += gbk.encode(line + QStringLiteral("\r\n"));
    return bytes;
}

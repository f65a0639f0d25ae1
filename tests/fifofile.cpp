#include "fifofile.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QStringEncoder>
#include <QThread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

FifoFile::FifoFile(const QString &path, QByteArray bytes, int limitMs)
    : m_bytes(std::move(bytes))
{
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    m_valid = ::mkfifo(name.constData(), 0600) == 0;
    if (!m_valid)
        return;
    // A reader that closes early must fail the write, not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    m_thread.reset(QThread::create([this, name, limitMs] {
        m_go.tryAcquire(1, limitMs);
        // Opening for writing without a reader fails at once; wait a while
        // for one.
        const QDeadlineTimer deadline(5000);
        int fd = -1;
        while ((fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO
            && !deadline.hasExpired())
            QThread::msleep(5);
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, 0);
        qsizetype done = 0;
        while (done < m_bytes.size()) {
            const ssize_t n = ::write(fd, m_bytes.constData() + done, size_t(m_bytes.size() - done));
            if (n <= 0)
                break;
            done += n;
        }
        ::close(fd);
        m_written = done == m_bytes.size();
    }));
    m_thread->start();
#else
    Q_UNUSED(path);
    Q_UNUSED(limitMs);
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

QByteArray historyFileBytes(const QStringList &lines)
{
    QStringEncoder gbk("GBK");
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += gbk.encode(line + QStringLiteral("\r\n"));
    return bytes;
}

#include "singleinstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <cstdio>

namespace ssq {

namespace {

const QByteArray kShowRequest = "show\n";
const QByteArray kShowAnswer = "shown\n";

// How long a later start keeps trying to reach the running instance, which
// may itself be just starting and not listen yet.
constexpr int kReachTimeoutMs = 5000;
constexpr int kAnswerTimeoutMs = 3000;

} // namespace

QString SingleInstance::serverNameFor(const QString &key)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStringLiteral("quenzo-ssq-") + QString::fromLatin1(hash.left(16));
}

SingleInstance::SingleInstance(const QString &key, QObject *parent)
    : QObject(parent)
    , m_name(serverNameFor(key))
{
    m_lock = std::make_unique<QLockFile>(QDir::temp().filePath(m_name + QStringLiteral(".lock")));
    // Never stale by age: the holder may run for days. A lock whose process
    // has died is still taken over.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) {
        m_primary = true;
        listen();
        return;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No lock file can be made here (no temporary folder, no rights):
        // run rather than refuse to start.
        std::fprintf(stderr, "quenzo-ssq: cannot create %s; not checking for a running instance\n",
            qPrintable(QDir::toNativeSeparators(QDir::temp().filePath(m_name + QStringLiteral(".lock")))));
        m_primary = true;
        return;
    }
    m_handedOver = askRunningInstance();
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

void SingleInstance::raiseOnRequest(QWidget *window)
{
    connect(this, &SingleInstance::showRequested, window, [window] {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    });
}

void SingleInstance::listen()
{
    // Whatever socket file is there was left by a process that no longer
    // holds the lock.
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server.listen(m_name)) {
        std::fprintf(stderr, "quenzo-ssq: cannot listen on %s: %s\n", qPrintable(m_name),
            qPrintable(m_server.errorString()));
        return;
    }
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
            answer(socket);
        }
    });
}

void SingleInstance::answer(QLocalSocket *socket)
{
    if (!socket->canReadLine())
        return;
    if (socket->readLine() == kShowRequest) {
        emit showRequested();
        socket->write(kShowAnswer);
        socket->flush();
    }
    socket->disconnectFromServer();
}

bool SingleInstance::askRunningInstance()
{
    const QDeadlineTimer deadline(kReachTimeoutMs);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (!socket.waitForConnected(500)) {
            QThread::msleep(100);
            continue;
        }
        socket.write(kShowRequest);
        if (!socket.waitForBytesWritten(kAnswerTimeoutMs))
            return false;
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(kAnswerTimeoutMs))
                return false;
        }
        return socket.readLine() == kShowAnswer;
    }
    std::fprintf(stderr, "quenzo-ssq: another instance holds %s but does not answer\n", qPrintable(m_name));
    return false;
}

} // namespace ssq

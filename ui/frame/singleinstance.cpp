#include "ui/frame/singleinstance.h"

#include "ui/widgets/windowcaption.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QMessageBox>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

const QByteArray kShowRequest = "show\n";
const QByteArray kShowAnswer = "shown\n";

// The base of both names: a hash of the key, so that any data folder path
// gives a short name that is valid for a socket and a file.
QString baseNameFor(const QString &key)
{
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return u"quenzo-ssq-"_s + QString::fromLatin1(hash.left(16));
}

// The user's own folder for sockets and locks; empty when the system has
// none that only this user can write to.
QString runtimeFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

void showRefusalBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, windowCaption(), text, QMessageBox::Ok);
    box.exec();
}

QString refusalText(const QString &lockPath)
{
    return u"Quenzo 双色球已在运行，但没有回应，无法再启动一个。\n"
           u"请关闭正在运行的程序后再试；如果它已不在运行，请删除锁文件：\n%1"_s
        .arg(QDir::toNativeSeparators(lockPath));
}

} // namespace

SingleInstanceOptions SingleInstanceOptions::defaults()
{
    SingleInstanceOptions options;
    options.showRefusal = &showRefusalBox;
    return options;
}

QString SingleInstance::serverNameFor(const QString &key)
{
#ifdef Q_OS_WIN
    return baseNameFor(key);
#else
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(baseNameFor(key));
#endif
}

QString SingleInstance::lockFilePathFor(const QString &key)
{
    const QString folder = runtimeFolder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(baseNameFor(key) + u".lock"_s);
}

SingleInstance::SingleInstance(const QString &key, SingleInstanceOptions options, QObject *parent)
    : QObject(parent)
    , m_options(std::move(options))
    , m_name(serverNameFor(key))
    , m_lockPath(lockFilePathFor(key))
{
    if (m_name.isEmpty() || m_lockPath.isEmpty()) {
        // Run rather than refuse to start, as when no lock file can be made.
        std::fputs("quenzo-ssq: no runtime folder; not checking for a running instance\n", stderr);
        m_primary = true;
        return;
    }
    m_lock = std::make_unique<QLockFile>(m_lockPath);
    // Never stale by age: the holder may run for days. A lock whose process
    // has died is still taken over.
    m_lock->setStaleLockTime(0);
    if (takeLock())
        return;
    if ((m_handedOver = askRunningInstance()))
        return;
    // Nothing answers: the lock is most likely one QLockFile cannot judge.
    if (takeOverUnansweredLock())
        return;
    // Another start may have taken the lock over in the meantime.
    if ((m_handedOver = askRunningInstance()))
        return;
    std::fprintf(stderr, "quenzo-ssq: another instance holds %s but does not answer\n",
        qPrintable(QDir::toNativeSeparators(m_lockPath)));
    if (m_options.showRefusal)
        m_options.showRefusal(refusalText(m_lockPath));
}

SingleInstance::~SingleInstance()
{
    m_server.close();
}

// True when this process is to run: it holds the lock now, or no lock file
// can be made at all.
bool SingleInstance::takeLock()
{
    if (m_lock->tryLock(0)) {
        m_primary = true;
        listen();
        return true;
    }
    if (m_lock->error() != QLockFile::LockFailedError) {
        // No lock file can be made here (no rights, a full disk): run rather
        // than refuse to start.
        std::fprintf(stderr, "quenzo-ssq: cannot create %s; not checking for a running instance\n",
            qPrintable(QDir::toNativeSeparators(m_lockPath)));
        m_primary = true;
        return true;
    }
    return false;
}

// QLockFile removes the file only when no process holds it open, so a live
// holder that merely hangs keeps its lock.
bool SingleInstance::takeOverUnansweredLock()
{
    m_lock->removeStaleLockFile();
    return takeLock();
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
    const int answerMs = int(m_options.answerWait.count());
    const QDeadlineTimer deadline(m_options.reachWait);
    while (!deadline.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(m_name);
        if (!socket.waitForConnected(int(std::min<qint64>(500, deadline.remainingTime())))) {
            QThread::msleep(ulong(std::clamp<qint64>(deadline.remainingTime(), 0, 100)));
            continue;
        }
        socket.write(kShowRequest);
        if (!socket.waitForBytesWritten(answerMs))
            return false;
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(answerMs))
                return false;
        }
        return socket.readLine() == kShowAnswer;
    }
    return false;
}

} // namespace ssq

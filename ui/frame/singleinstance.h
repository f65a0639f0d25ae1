#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace ssq {

// How a start behaves when another process holds its key. The defaults are
// the program's own; tests shorten the waits and catch the box.
struct SingleInstanceOptions {
    // How long a later start keeps trying to reach the running instance,
    // which may itself be just starting and not listen yet.
    std::chrono::milliseconds reachWait { 5000 };
    // How long it then waits for the answer to its request.
    std::chrono::milliseconds answerWait { 3000 };
    // Tells the user that the program cannot start; returns once the user
    // has read it. The default is a modal message box.
    std::function<void(const QString &text)> showRefusal;

    static SingleInstanceOptions defaults();
};

// One running program per key (the data folder in use), so that two
// processes never update the same history file.
//
// The first process for a key holds a lock file and listens on a local
// socket, both named after a hash of the key in the user's runtime folder,
// which no other user can write to. A later process finds the lock taken,
// asks the running one over the socket to show its window, and should then
// end.
//
// A lock or socket left behind never stops a start for good: QLockFile takes
// over a lock whose process is gone, and the new holder removes the old
// socket before it listens. A lock that QLockFile cannot judge (an empty
// file, left by a crash between creating and writing it, or one written
// under another host name) is removed when nothing answers on the socket,
// unless a live process still holds it open; then the start is tried once
// more. When even that fails, the user is told, with the lock file's path.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString &key, SingleInstanceOptions options = SingleInstanceOptions::defaults(),
        QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the one for the key and should run.
    bool isPrimary() const { return m_primary; }
    // For a process that is not primary: the running one has got the request
    // to show its window. When neither holds, the user has been told why the
    // program does not start.
    bool handedOver() const { return m_handedOver; }

    // Brings the window to the front, activated and not minimised, at each
    // request from a later start.
    void raiseOnRequest(QWidget *window);

    // The local socket's name and the lock file's path for a key, in the
    // runtime folder (on Windows the socket is a named pipe, which lies in
    // no folder).
    static QString serverNameFor(const QString &key);
    static QString lockFilePathFor(const QString &key);
    QString serverName() const { return m_name; }
    QString lockFilePath() const { return m_lockPath; }

signals:
    // A later start asked for the window.
    void showRequested();

private:
    bool takeLock();
    bool takeOverUnansweredLock();
    void listen();
    bool askRunningInstance();
    void answer(class QLocalSocket *socket);

    SingleInstanceOptions m_options;
    QString m_name;
    QString m_lockPath;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    bool m_primary = false;
    bool m_handedOver = false;
};

} // namespace ssq

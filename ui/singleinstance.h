#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace ssq {

// One running program per key (the data folder in use), so that two
// processes never update the same history file.
//
// The first process for a key holds a lock file and listens on a local
// socket, both named after a hash of the key in the temporary folder. A later
// process finds the lock taken, asks the running one over the socket to show
// its window, and should then end. A lock or socket left behind by a crashed
// process never stops a start: QLockFile takes over a lock whose process is
// gone, and the new holder removes the old socket before it listens.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    explicit SingleInstance(const QString &key, QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this process is the one for the key and should run.
    bool isPrimary() const { return m_primary; }
    // For a process that is not primary: the running one has got the request
    // to show its window.
    bool handedOver() const { return m_handedOver; }

    // Brings the window to the front, activated and not minimised, at each
    // request from a later start.
    void raiseOnRequest(QWidget *window);

    // The local socket's name for a key; the lock file's is the same with
    // ".lock". Both lie in the temporary folder.
    static QString serverNameFor(const QString &key);
    QString serverName() const { return m_name; }

signals:
    // A later start asked for the window.
    void showRequested();

private:
    void listen();
    bool askRunningInstance();
    void answer(class QLocalSocket *socket);

    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    bool m_primary = false;
    bool m_handedOver = false;
};

} // namespace ssq

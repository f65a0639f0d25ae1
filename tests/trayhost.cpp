// A stand-in for the desktop's tray and notification service on a private
// session bus, for the tests and the bench that run the real program under
// Xvfb (no desktop of Debian's is installed there, and none is needed):
//   - org.kde.StatusNotifierWatcher, with a host registered, so that Qt
//     finds a system tray and puts the program's icon there (a
//     StatusNotifierItem);
//   - org.freedesktop.Notifications, which keeps the notifications it is
//     sent and answers with their ids.
// It prints one line for each thing it is told, flushed at once:
//   ready
//   item <bus name of the item>
//   notify <id>|<app name>|<summary>|<body>|<actions, comma-separated>|<desktop-entry hint>
// and, at /test, interface org.example.TrayHost, Click(u id) invokes the
// notification's default action, as a click on it would.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>

namespace {

void say(const QString &line)
{
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool isHostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return m_items; }

public slots:
    void RegisterStatusNotifierItem(const QString &service, const QDBusMessage &message)
    {
        // Qt names its item by its connection's unique name.
        const QString item = service.startsWith(u'/') ? message.service() : service;
        m_items.append(item);
        say(QStringLiteral("item ") + item);
        emit StatusNotifierItemRegistered(item);
    }
    void RegisterStatusNotifierHost(const QString &) { }

signals:
    void StatusNotifierItemRegistered(const QString &service);
    void StatusNotifierItemUnregistered(const QString &service);
    void StatusNotifierHostRegistered();

private:
    QStringList m_items;
};

class Notifications : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public slots:
    QStringList GetCapabilities() { return { QStringLiteral("actions"), QStringLiteral("body") }; }
    QString GetServerInformation(QString &vendor, QString &version, QString &specVersion)
    {
        vendor = QStringLiteral("Quenzo tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("trayhost");
    }
    uint Notify(const QString &appName, uint replacesId, const QString &, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int)
    {
        const uint id = replacesId != 0 ? replacesId : ++m_lastId;
        say(QStringLiteral("notify %1|%2|%3|%4|%5|%6")
                .arg(id)
                .arg(appName, summary, QString(body).replace(QStringLiteral("\n"), QStringLiteral("\\n")), actions.join(u','),
                    hints.value(QStringLiteral("desktop-entry")).toString()));
        return id;
    }
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }

signals:
    void NotificationClosed(uint id, uint reason);
    void ActionInvoked(uint id, const QString &actionKey);

public:
    uint m_lastId = 0;
};

class Clicker : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.example.TrayHost")

public:
    explicit Clicker(Notifications *notifications)
        : m_notifications(notifications)
    {
    }

public slots:
    void Click(uint id)
    {
        emit m_notifications->ActionInvoked(id, QStringLiteral("default"));
        emit m_notifications->NotificationClosed(id, 2);
    }

private:
    Notifications *m_notifications;
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        std::fputs("trayhost: no session bus\n", stderr);
        return 1;
    }
    Watcher watcher;
    Notifications notifications;
    Clicker clicker(&notifications);
    const auto exported = QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals
        | QDBusConnection::ExportAllProperties;
    if (!bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher, exported)
        || !bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &notifications, exported)
        || !bus.registerObject(QStringLiteral("/test"), &clicker, exported)
        || !bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))
        || !bus.registerService(QStringLiteral("org.freedesktop.Notifications"))) {
        std::fprintf(stderr, "trayhost: %s\n", qPrintable(bus.lastError().message()));
        return 1;
    }
    say(QStringLiteral("ready"));
    return app.exec();
}

#include "trayhost.moc"

#include "ui/tray/desktopnotifier.h"

#include "ui/widgets/windowcaption.h"

#include "ssq_config.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QSystemTrayIcon>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;
// The action a click on the notification's body invokes.
const QString kDefaultAction = u"default"_s;

constexpr int kTrayMessageMs = 10000;

} // namespace

DesktopNotifier::DesktopNotifier(QSystemTrayIcon *tray, QObject *parent)
    : QObject(parent)
    , m_tray(tray)
{
    setObjectName(u"desktopNotifier"_s);
    connect(m_tray, &QSystemTrayIcon::messageClicked, this, [this] {
        // A D-Bus tray reports any notification's action as its own
        // message's click: only a message it showed counts.
        if (m_shownInTray)
            emit clicked();
    });
}

void DesktopNotifier::show(const QString &title, const QString &text)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        showInTray(title, text);
        return;
    }
    if (!m_listening) {
        bus.connect(kService, kPath, kInterface, u"ActionInvoked"_s, this, SLOT(actionInvoked(uint,QString)));
        bus.connect(
            kService, kPath, kInterface, u"NotificationClosed"_s, this, SLOT(notificationClosed(uint,uint)));
        m_listening = true;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, u"Notify"_s);
    const QVariantMap hints {
        // The service finds the program's name and icon by its desktop entry.
        { u"desktop-entry"_s, QStringLiteral(SSQ_APP_ID) },
        { u"urgency"_s, QVariant::fromValue<uchar>(1) }, // normal
    };
    call << windowCaption() << m_shownId << QStringLiteral(SSQ_APP_ID) << title << text
         << QStringList { kDefaultAction, u"打开我的号码"_s } << hints << -1;
    // Asked without waiting: a service that D-Bus starts on demand may take
    // a moment, and the window must not stall for it.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, title, text] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            showInTray(title, text);
            return;
        }
        m_shownId = reply.value();
        m_shownInTray = false;
    });
}

void DesktopNotifier::showInTray(const QString &title, const QString &text)
{
    m_shownId = 0;
    m_shownInTray = true;
    m_tray->showMessage(title, text, m_tray->icon(), kTrayMessageMs);
}

void DesktopNotifier::actionInvoked(uint id, const QString &action)
{
    if (id != 0 && id == m_shownId && action == kDefaultAction)
        emit clicked();
}

void DesktopNotifier::notificationClosed(uint id, uint)
{
    if (id == m_shownId)
        m_shownId = 0;
}

} // namespace ssq

#pragma once

#include <QObject>
#include <QString>

class QSystemTrayIcon;

namespace ssq {

// A desktop notification whose click comes back, so that it can open 我的号码.
//
// It goes to the desktop's notification service (org.freedesktop.Notifications
// on the session bus) with a default action: a click on the notification
// invokes that action, and the service says which notification it was.
// QSystemTrayIcon::showMessage would send it there too when the tray is a
// D-Bus one, but with no action for an information message, so that a click
// only closes it; and it takes any notification's action for its own.
// Where the session has no such service, or it refuses the notification, the
// tray icon's own message shows it instead, and its messageClicked is the
// click.
class DesktopNotifier : public QObject {
    Q_OBJECT

public:
    explicit DesktopNotifier(QSystemTrayIcon *tray, QObject *parent = nullptr);

    // Shows `text` under `title`, in place of the notification this showed
    // last, if the service still shows it.
    void show(const QString &title, const QString &text);

signals:
    // The user clicked the notification shown last.
    void clicked();

private slots:
    void actionInvoked(uint id, const QString &action);
    void notificationClosed(uint id, uint reason);

private:
    void showInTray(const QString &title, const QString &text);

    QSystemTrayIcon *m_tray = nullptr;
    bool m_listening = false;
    uint m_shownId = 0; // the service's id of ours that shows; 0: none
    bool m_shownInTray = false;
};

} // namespace ssq

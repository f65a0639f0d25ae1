#pragma once

#include "history/sourceprobe.h"
#include "draws/drawcalendar.h"
#include "history/up_ssq.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace ssq {

// The window's ties to the world outside it. The defaults are the program's
// own; tests replace them so that nothing blocks on a real dialog, opens a
// browser or reaches the network.
struct MainWindowLinks {
    // The results site the download worker reads.
    QString resultsSite;
    // The lottery's official draw-notice service: scheme and host.
    QUrl officialSite;
    // The other draw sites, scheme and host each: 500彩票网, 中彩网, 17500.
    QString table500Site;
    QString zhcwSite;
    QString text17500Site;
    // The sources an update tries, in order, read at each start. Unset: the
    // ones of the settings file below, or without one the results site alone.
    std::function<QList<DrawSource>()> drawSources;
    // Where the user's choice of sources is kept (history/sourcesettings.h),
    // shown and changed in 数据来源. Empty: no such file is read or written,
    // and the window offers no 数据来源.
    QString sourceSettingsPath;
    // Reads one source without writing anything, for 添加网址…; called on a
    // worker thread.
    std::function<SourceProbe(const DrawSource &source)> probeSource;
    // Where the 开奖提醒 switch is kept (tray/remindersettings.h), and the
    // desktop's autostart entry that 开机启动 writes (tray/autostartentry.h).
    // Empty: ☰ offers neither, and closing the window ends the program.
    QString reminderSettingsPath;
    QString autostartEntryPath;
    // Whether the desktop shows a system tray: QSystemTrayIcon's answer.
    std::function<bool()> systemTrayAvailable;
    // Shows a desktop notification of 开奖提醒. Unset: the desktop's
    // notification service, or the tray icon's own message.
    std::function<void(const QString &title, const QString &text)> showNotification;
    // The download page: opened by Button8 and held by its scannable code.
    QUrl downloadPage;
    // Shows a short message with an OK button and no icon; returns once the
    // user has dismissed it. Runs on the UI thread.
    std::function<void(QWidget *parent, const QString &text)> showMessage;
    // Hands a web address to the desktop's browser.
    std::function<void(const QUrl &url)> openUrl;
    // The download worker: start a run (which sets the counter to 0; false,
    // counter untouched, when one is going), and stop it at exit within a
    // bounded wait.
    std::function<bool(const DownloadSettings &settings)> startDownload;
    std::function<bool(int timeoutMs)> stopDownload;
    // How often Timer2 looks whether a download has ended, and how long a
    // note shows. Tests shorten them.
    int pollIntervalMs = 1000;
    int noteShowMs = 3000;
    // Asks the user for a file of draws to import; "" when cancelled.
    std::function<QString(QWidget *parent)> chooseImportFile;
    // The clock the next draw is told by; tests set the moment.
    std::function<QDateTime()> now = &calendar::chinaNow;

    // The built-in addresses, the modal message box, QDesktopServices,
    // get_ssq and the source probe; no settings file, and no autostart entry.
    static MainWindowLinks defaults();
};

// The download page's address as built into the program.
QUrl builtInDownloadPage();

} // namespace ssq

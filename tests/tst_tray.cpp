// 开奖提醒 in the real window on the offscreen platform, which has no system
// tray: the switches in ☰, closing with the switch off (the program ends, as
// always) and on (the window hides in the tray; the tray's 退出 ends it),
// the clear refusal without a tray, 开机启动's entry, the notification of a
// kept bet's draw while the window is away and its click, the tray's menu,
// and a later start showing the window hidden in the tray. Where a case
// needs a tray, the window's links stand one in; tray_xvfb runs the real
// program with one.

#include "filebytes.h"
#include "quietlinks.h"

#include "bets/keptbets.h"
#include "history/historyfile.h"
#include "tray/autostartentry.h"
#include "tray/remindersettings.h"
#include "ui/bets/mynumberspanel.h"
#include "ui/frame/main.h"
#include "ui/frame/singleinstance.h"
#include "ui/tray/desktopnotifier.h"
#include "ui/widgets/note.h"

#include "ssq_config.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include <QTimeZone>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUuid>

#include <memory>

using namespace Qt::StringLiterals;
using ssq::TQuenzo_Main;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

const QString h94 = u"2026094:2026-08-16…02 09 13 17 28 33+11"_s;
const QString h95 = u"2026095:2026-08-18…03 07 12 19 25 30+09"_s;
const QString h96 = u"2026096:2026-08-20…01 04 16 22 26 31+04"_s;
const QString kDraw96 = u"2026096 期开奖：01 04 16 22 26 31+04 · "_s;

// ☰'s entries as the user sees them: the text, "[x]" or "[ ]" for a
// switch, "(disabled)" for one that cannot be used now.
QStringList menuEntries(TQuenzo_Main &window)
{
    QMenu *menu = window.findChild<QToolButton *>(u"MenuButton"_s)->menu();
    menu->popup(window.mapToGlobal(QPoint(60, 50)));
    QStringList entries;
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        QString entry = action->text();
        if (action->isCheckable())
            entry += action->isChecked() ? u" [x]"_s : u" [ ]"_s;
        if (!action->isEnabled())
            entry += u" (disabled)"_s;
        entries.append(entry);
    }
    menu->hide();
    return entries;
}

QAction *trayMenuEntry(TQuenzo_Main &window, const QString &text)
{
    auto *icon = window.findChild<QSystemTrayIcon *>();
    if (!icon || !icon->contextMenu())
        return nullptr;
    for (QAction *action : icon->contextMenu()->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class tst_tray : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void offscreen_hasNoSystemTray();
    void defaultLinks_noSwitch_closeEndsTheProgram();
    void switchOff_closeEndsTheProgram();
    void switchOn_withATray_closeHides_exitEnds();
    void withoutATray_theSwitchStaysOff_data();
    void withoutATray_theSwitchStaysOff();
    void startAtLogin_onlyWithTheReminder();
    void keptBetsDrawn_notifiedWhileTheWindowIsAway_data();
    void keptBetsDrawn_notifiedWhileTheWindowIsAway();
    void notificationText_data();
    void notificationText();
    void notificationClick_showsTheWindowWithMyNumbers();
    void trayMenu_showsTheWindowAndUpdates();
    void toolTip_followsTheNextDrawLine();
    void laterStart_showsTheWindowHiddenInTheTray();

private:
    ssq::MainWindowLinks links(bool trayAvailable);
    void writeReminder(bool on);
    bool waitForFill(TQuenzo_Main &window) const;
    QString noteText(TQuenzo_Main &window) const;
    // Keeps `lines` in 我的号码's file and updates the history, as F5 does.
    bool keepAndUpdate(TQuenzo_Main &window, const QStringList &lines);

    std::unique_ptr<QTemporaryDir> m_dir;
    RecordedLinks m_recorded;
    QStringList m_notifications; // "title|text"
};

void tst_tray::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->filePath(u"data"_s)));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir->filePath(u"config"_s)));
    QVERIFY(QDir().mkpath(ssq::dataFolderPath()));
    ssq::saveHistory(ssq::historyFilePath(), { h94, h95, h96 }, ssq::TextEncoding::Ansi);
    m_recorded = {};
    m_notifications.clear();
}

void tst_tray::cleanup()
{
    m_dir.reset();
}

// A window as the program makes it, in this test's folders; the tray as
// said. Each download run ends at once, having found nothing new.
ssq::MainWindowLinks tst_tray::links(bool trayAvailable)
{
    ssq::MainWindowLinks links = m_recorded.links();
    links.startDownload = [this](const ssq::DownloadSettings &settings) {
        m_recorded.starts.append(settings);
        if (settings.progress)
            settings.progress->succeeded.storeRelease(1);
        settings.finished->storeRelease(1);
        return true;
    };
    links.reminderSettingsPath = ssq::reminderSettingsFilePath();
    links.autostartEntryPath = ssq::autostartEntryPath();
    links.systemTrayAvailable = [trayAvailable] { return trayAvailable; };
    links.showNotification = [this](const QString &title, const QString &text) {
        m_notifications.append(title + u'|' + text);
    };
    return links;
}

// The tooltip reads as the pick page's line at each turn of its minute, not
// on a clock of the tray's own that may run most of a minute behind.
void tst_tray::toolTip_followsTheNextDrawLine()
{
    // Tuesday, 2 h 13 min before its sales close, in China time.
    QDateTime now(QDate(2026, 12, 15), QTime(17, 47), QTimeZone(8 * 3600));
    ssq::MainWindowLinks trayLinks = links(true);
    trayLinks.now = [&now] { return now; };
    TQuenzo_Main window(trayLinks);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitForFill(window));
    window.findChild<QAction *>(u"drawReminder"_s)->trigger();
    auto *icon = window.findChild<QSystemTrayIcon *>();
    QVERIFY(icon && icon->isVisible());
    const auto *line = window.findChild<QLabel *>(u"nextDrawLabel"_s);
    QVERIFY(line);
    QVERIFY2(line->text().contains(u"距停售 2 小时 13 分"_s), qPrintable(line->text()));
    QCOMPARE(icon->toolTip(), u"Quenzo 双色球\n"_s + line->text());

    now = now.addSecs(60);
    auto *minuteTimer = window.findChild<QTimer *>(u"nextDrawTimer"_s);
    QVERIFY(minuteTimer);
    minuteTimer->start(0);
    QTRY_VERIFY2(line->text().contains(u"距停售 2 小时 12 分"_s), qPrintable(line->text()));
    QCOMPARE(icon->toolTip(), u"Quenzo 双色球\n"_s + line->text());
}

void tst_tray::writeReminder(bool on)
{
    QCOMPARE(ssq::writeDrawReminder(ssq::reminderSettingsFilePath(), on), QString());
}

bool tst_tray::waitForFill(TQuenzo_Main &window) const
{
    auto *timer = window.findChild<QTimer *>(u"Timer2"_s);
    return QTest::qWaitFor([timer] { return !timer->isActive(); }, 10000);
}

QString tst_tray::noteText(TQuenzo_Main &window) const
{
    const auto *note = window.findChild<ssq::Note *>();
    return note && note->isVisible() ? note->text() : QString();
}

bool tst_tray::keepAndUpdate(TQuenzo_Main &window, const QStringList &lines)
{
    if (!writeAll(ssq::keptBetsFilePath(), (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8()))
        return false;
    window.findChild<QAction *>(u"updateHistory"_s)->trigger();
    return waitForFill(window);
}

// Why the fallback is what the offscreen platform shows, and why the cases
// that need a tray stand one in.
void tst_tray::offscreen_hasNoSystemTray()
{
    QCOMPARE(QGuiApplication::platformName(), u"offscreen"_s);
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    QVERIFY(ssq::MainWindowLinks::defaults().systemTrayAvailable);
    QVERIFY(!ssq::MainWindowLinks::defaults().systemTrayAvailable());
}

// The links every other test uses: no settings file, so no switch, no icon,
// and closing ends the program, its download stopped (FormClose).
void tst_tray::defaultLinks_noSwitch_closeEndsTheProgram()
{
    ssq::MainWindowLinks links = this->links(true);
    const ssq::MainWindowLinks defaults = ssq::MainWindowLinks::defaults();
    QCOMPARE(defaults.reminderSettingsPath, QString());
    QCOMPARE(defaults.autostartEntryPath, QString());
    QVERIFY(!defaults.showNotification);
    links.reminderSettingsPath = defaults.reminderSettingsPath;
    links.autostartEntryPath = defaults.autostartEntryPath;
    QCOMPARE(links.reminderSettingsPath, QString());
    QCOMPARE(links.autostartEntryPath, QString());
    TQuenzo_Main window(links);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitForFill(window));
    const QStringList entries = menuEntries(window);
    QVERIFY2(!entries.join(u'\n').contains(u"开奖提醒"_s), qPrintable(entries.join(u'\n')));
    QVERIFY(!entries.join(u'\n').contains(u"开机启动"_s));
    QVERIFY(!window.findChild<QSystemTrayIcon *>());
    QVERIFY(!window.waitsInTray());
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());

    QCOMPARE(m_recorded.stops, 0);
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(m_recorded.stops, 1);
    QVERIFY(!QFileInfo::exists(ssq::reminderSettingsFilePath()));
}

// With the settings file but the switch off, whatever the tray: as without it.
void tst_tray::switchOff_closeEndsTheProgram()
{
    writeReminder(false);
    TQuenzo_Main window(links(true));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitForFill(window));
    const QStringList entries = menuEntries(window);
    QCOMPARE(entries.mid(entries.size() - 3),
        (QStringList { u"开奖提醒 [ ]"_s, u"开机启动 [ ] (disabled)"_s, u"关闭"_s }));
    QVERIFY(!window.waitsInTray());
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(m_recorded.stops, 1);
}

// Turned on: kept, the icon in the tray with the program's name; a close
// hides the window and the program goes on (its download and poll too);
// the tray's 退出 closes it for good, FormClose and all.
void tst_tray::switchOn_withATray_closeHides_exitEnds()
{
    TQuenzo_Main window(links(true));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitForFill(window));
    QVERIFY(!window.findChild<QSystemTrayIcon *>());

    window.findChild<QAction *>(u"drawReminder"_s)->trigger();
    QVERIFY(ssq::readDrawReminder(ssq::reminderSettingsFilePath()));
    auto *icon = window.findChild<QSystemTrayIcon *>();
    QVERIFY(icon);
    QVERIFY(icon->isVisible());
    // The program's name, then the next draw as the pick page tells it.
    const auto *nextDraw = window.findChild<QLabel *>(u"nextDrawLabel"_s);
    QVERIFY(nextDraw && !nextDraw->text().isEmpty());
    // Its issue and day: the minutes left may turn between the two reads.
    const QString drawAndDay = nextDraw->text().section(u" · "_s, 0, 1);
    QVERIFY2(icon->toolTip().startsWith(u"Quenzo 双色球\n"_s + drawAndDay), qPrintable(icon->toolTip()));
    QVERIFY(!icon->icon().isNull());
    QVERIFY(window.waitsInTray());
    QVERIFY(!QGuiApplication::quitOnLastWindowClosed());
    const QStringList entries = menuEntries(window);
    QCOMPARE(entries.mid(entries.size() - 3), (QStringList { u"开奖提醒 [x]"_s, u"开机启动 [ ]"_s, u"关闭"_s }));

    QVERIFY(!window.close());
    QVERIFY(!window.isVisible());
    QCOMPARE(m_recorded.stops, 0);
    // Ctrl+W, the icon's double-click: the same close.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.findChild<QAction *>(u"closeWindow"_s)->trigger();
    QVERIFY(!window.isVisible());
    QCOMPARE(m_recorded.stops, 0);

    QAction *exit = trayMenuEntry(window, u"退出"_s);
    QVERIFY(exit);
    exit->trigger();
    QVERIFY(!window.isVisible());
    QCOMPARE(m_recorded.stops, 1);
}

void tst_tray::withoutATray_theSwitchStaysOff_data()
{
    QTest::addColumn<bool>("keptOn"); // the file says on, from a desktop that had a tray

    QTest::newRow("turned on here") << false;
    QTest::newRow("kept on elsewhere") << true;
}

// No tray: turning the switch on says why it cannot be, and leaves it off
// and unwritten; one kept on from another desktop shows off, stays kept,
// and the window closes as usual.
void tst_tray::withoutATray_theSwitchStaysOff()
{
    QFETCH(bool, keptOn);
    if (keptOn)
        writeReminder(true);
    const QByteArray fileBefore = readAll(ssq::reminderSettingsFilePath());
    ssq::MainWindowLinks links = this->links(false);
    links.systemTrayAvailable = ssq::MainWindowLinks::defaults().systemTrayAvailable; // the platform's: none
    TQuenzo_Main window(links);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitForFill(window));
    auto *reminder = window.findChild<QAction *>(u"drawReminder"_s);
    QVERIFY(!reminder->isChecked());
    QVERIFY(!window.findChild<QSystemTrayIcon *>());

    reminder->trigger();
    QVERIFY(!reminder->isChecked());
    QCOMPARE(noteText(window), u"桌面上没有系统托盘，无法开启开奖提醒"_s);
    QCOMPARE(readAll(ssq::reminderSettingsFilePath()), fileBefore);
    QVERIFY(!window.findChild<QSystemTrayIcon *>());
    QVERIFY(m_recorded.messages.isEmpty());
    QVERIFY(!window.findChild<QAction *>(u"startAtLogin"_s)->isEnabled());

    QVERIFY(window.close());
    QCOMPARE(m_recorded.stops, 1);
}

// 开机启动 waits for 开奖提醒; it writes the entry that starts this program
// in the background, and takes it away again; turning 开奖提醒 off takes it
// away too.
void tst_tray::startAtLogin_onlyWithTheReminder()
{
    TQuenzo_Main window(links(true));
    QVERIFY(waitForFill(window));
    auto *reminder = window.findChild<QAction *>(u"drawReminder"_s);
    auto *startAtLogin = window.findChild<QAction *>(u"startAtLogin"_s);
    const QString entry = ssq::autostartEntryPath();
    QVERIFY(!startAtLogin->isEnabled());

    reminder->trigger();
    QVERIFY(startAtLogin->isEnabled());
    QVERIFY(!startAtLogin->isChecked());
    startAtLogin->trigger();
    QVERIFY(startAtLogin->isChecked());
    QCOMPARE(readAll(entry), ssq::autostartEntryText(QCoreApplication::applicationFilePath()));
    QVERIFY(readAll(entry).contains(
        u"\nExec=%1 --background\n"_s.arg(QCoreApplication::applicationFilePath()).toUtf8()));

    startAtLogin->trigger();
    QVERIFY(!startAtLogin->isChecked());
    QVERIFY(!QFileInfo::exists(entry));

    startAtLogin->trigger();
    QVERIFY(QFileInfo::exists(entry));
    reminder->trigger();
    QVERIFY(!reminder->isChecked());
    QVERIFY(!ssq::readDrawReminder(ssq::reminderSettingsFilePath()));
    QVERIFY(!QFileInfo::exists(entry));
    QVERIFY(!startAtLogin->isChecked());
    QVERIFY(!startAtLogin->isEnabled());
    QVERIFY(!window.findChild<QSystemTrayIcon *>()->isVisible());
    QVERIFY(!window.waitsInTray());
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    QVERIFY(m_recorded.messages.isEmpty());

    // An entry removed outside the program reads as off at the next start.
    QVERIFY(writeAll(entry, ssq::autostartEntryText(u"/usr/bin/quenzo-ssq"_s)));
    writeReminder(true);
    TQuenzo_Main next(links(true));
    QVERIFY(next.findChild<QAction *>(u"startAtLogin"_s)->isChecked());
    QVERIFY(QFile::remove(entry));
    TQuenzo_Main third(links(true));
    QVERIFY(!third.findChild<QAction *>(u"startAtLogin"_s)->isChecked());
    QVERIFY(third.findChild<QAction *>(u"startAtLogin"_s)->isEnabled());
}

void tst_tray::keptBetsDrawn_notifiedWhileTheWindowIsAway_data()
{
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<QString>("window"); // "hidden", "inactive" or "active"
    QTest::addColumn<bool>("notified");

    QTest::newRow("hidden in the tray") << true << u"hidden"_s << true;
    QTest::newRow("behind another window") << true << u"inactive"_s << true;
    QTest::newRow("in front: the note tells") << true << u"active"_s << false;
    QTest::newRow("switch off, window closed") << false << u"hidden"_s << false;
    QTest::newRow("switch off, behind another window") << false << u"inactive"_s << false;
}

// The draw of a kept bet comes in: the note tells as ever, and 我的号码
// marks it told; while the window is away, the desktop is notified too.
void tst_tray::keptBetsDrawn_notifiedWhileTheWindowIsAway()
{
    QFETCH(bool, reminder);
    QFETCH(QString, window);
    QFETCH(bool, notified);
    writeReminder(reminder);
    TQuenzo_Main main(links(true));
    QCOMPARE(main.waitsInTray(), reminder);
    QWidget other;
    if (window != u"hidden") {
        main.show();
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }
    QVERIFY(waitForFill(main));
    if (window == u"inactive") {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!main.isActiveWindow());
    }

    QVERIFY(keepAndUpdate(main, { u"2026095 01 04 16 22 26 30+04"_s }));
    QCOMPARE(m_notifications,
        notified ? QStringList { u"Quenzo 双色球|"_s + kDraw96 + u"你的这注中三等奖 3000 元"_s } : QStringList {});
    QCOMPARE(main.findChild<ssq::Note *>()->text(), u"开奖历史已是最新\n26096 期已开奖：你记下的这注中三等奖"_s);
    QVERIFY(readAll(ssq::keptBetsFilePath()).endsWith(" reported\r\n"));

    // Told once.
    m_notifications.clear();
    main.findChild<QAction *>(u"updateHistory"_s)->trigger();
    QVERIFY(waitForFill(main));
    QCOMPARE(m_notifications, QStringList {});
}

void tst_tray::notificationText_data()
{
    QTest::addColumn<QStringList>("kept"); // 我的号码's lines
    QTest::addColumn<QString>("text"); // empty: no notification

    const QString at = u" kept 2026-08-19 15:02+08:00"_s;
    QTest::newRow("three tickets, one wins")
        << QStringList { u"for 2026096 01 04 16 22 03 05+09 x2"_s + at, u"for 2026096 02 03 05 07 08 09 10+05"_s + at,
               u"for 2026096 06 07 08 09 10 11+12 x3"_s + at }
        << kDraw96 + u"你的 3 张票中 1 张中奖，最高五等奖 10 元"_s;
    QTest::newRow("three tickets, none wins")
        << QStringList { u"for 2026096 01 04 03 05 07 08+09 x2"_s + at, u"for 2026096 02 03 05 07 08 09 10+05"_s + at,
               u"for 2026096 06 07 08 09 10 11+12 x3"_s + at }
        << kDraw96 + u"你的 3 张票均未中奖"_s;
    QTest::newRow("two bets, the best floats")
        << QStringList { u"2026095 01 04 16 22 26 30+04"_s, u"2026095 01 04 16 22 26 31+04"_s }
        << kDraw96 + u"你的 2 注中 2 注中奖，最高一等奖（奖金浮动）"_s;
    QTest::newRow("three bets, one wins") << QStringList { u"2026095 02 03 05 07 08 09+04"_s,
        u"2026095 02 03 05 07 08 09+05"_s, u"2026095 02 03 05 07 08 10+05"_s }
                                          << kDraw96 + u"你的 3 注中 1 注中奖，最高六等奖 5 元"_s;
    QTest::newRow("one bet, nothing") << QStringList { u"2026095 02 03 05 07 08 09+05"_s }
                                      << kDraw96 + u"你的这注未中奖"_s;
    QTest::newRow("one ticket wins") << QStringList { u"for 2026096 01 04 16 22 26 31 33+04"_s + at }
                                     << kDraw96 + u"你的这张票中一等奖（奖金浮动）"_s;
    QTest::newRow("told already") << QStringList { u"2026095 01 04 16 22 26 31+04 reported"_s } << QString();
    QTest::newRow("for the next draw") << QStringList { u"2026096 01 04 16 22 26 31+04"_s } << QString();
    QTest::newRow("an older draw's, and one still awaited")
        << QStringList { u"2026094 03 07 12 19 25 30+09"_s, u"2026096 01 04 16 22 26 31+04"_s }
        << u"2026095 期开奖：03 07 12 19 25 30+09 · 你的这注中一等奖（奖金浮动）"_s;
}

// What the notification says, from the bets of the draw that came in: the
// whole issue, the draw, and the bets or tickets counted as 我的号码's note
// counts them.
void tst_tray::notificationText()
{
    QFETCH(QStringList, kept);
    QFETCH(QString, text);
    writeReminder(true);
    TQuenzo_Main window(links(true));
    QVERIFY(waitForFill(window));
    QVERIFY(keepAndUpdate(window, kept));
    QCOMPARE(m_notifications, text.isEmpty() ? QStringList {} : QStringList { u"Quenzo 双色球|"_s + text });
}

// A click on the notification: the window in front, with 我的号码 open.
void tst_tray::notificationClick_showsTheWindowWithMyNumbers()
{
    writeReminder(true);
    TQuenzo_Main window(links(true));
    QVERIFY(waitForFill(window));
    QVERIFY(!window.isVisible());
    QVERIFY(keepAndUpdate(window, { u"2026095 01 04 16 22 26 30+04"_s }));
    QCOMPARE(m_notifications.size(), 1);

    auto *notifier = window.findChild<ssq::DesktopNotifier *>();
    QVERIFY(notifier);
    emit notifier->clicked();
    QVERIFY(window.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    auto *panel = window.findChild<ssq::MyNumbersPanel *>();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(window.openedPanel(), panel);
    QCOMPARE(panel->list()->count(), 1);
}

// The tray's menu: 显示窗口 brings the hidden window back; 立即更新 starts a
// download, as F5 does.
void tst_tray::trayMenu_showsTheWindowAndUpdates()
{
    writeReminder(true);
    TQuenzo_Main window(links(true));
    QVERIFY(waitForFill(window));
    QVERIFY(trayMenuEntry(window, u"显示窗口"_s));
    QVERIFY(trayMenuEntry(window, u"立即更新"_s));
    QVERIFY(trayMenuEntry(window, u"退出"_s));
    QCOMPARE(window.findChild<QSystemTrayIcon *>()->contextMenu()->actions().size(), 4); // and a separator

    const qsizetype starts = m_recorded.starts.size();
    trayMenuEntry(window, u"立即更新"_s)->trigger();
    QCOMPARE(m_recorded.starts.size(), starts + 1);
    QVERIFY(waitForFill(window));
    QVERIFY(!window.isVisible());

    trayMenuEntry(window, u"显示窗口"_s)->trigger();
    QVERIFY(window.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &window);
}

// The one-instance rule's show request reaches a window that hides in the
// tray, as it reaches a minimised one.
void tst_tray::laterStart_showsTheWindowHiddenInTheTray()
{
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const QString key = m_dir->filePath(u"key-"_s) + QUuid::createUuid().toString(QUuid::WithoutBraces);
    ssq::SingleInstance first(key);
    QVERIFY(first.isPrimary());

    writeReminder(true);
    TQuenzo_Main window(links(true));
    first.raiseOnRequest(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.close());
    QVERIFY(!window.isVisible());

    // A later start, in a thread of its own so that this one answers it.
    bool handedOver = false;
    std::unique_ptr<QThread> later(QThread::create([&] {
        ssq::SingleInstanceOptions quick;
        quick.reachWait = std::chrono::milliseconds(2000);
        quick.answerWait = std::chrono::milliseconds(2000);
        quick.showRefusal = [](const QString &) {};
        handedOver = ssq::SingleInstance(key, quick).handedOver();
    }));
    later->start();
    QVERIFY(QTest::qWaitFor([&] { return later->isFinished(); }, 10000));
    QVERIFY(handedOver);
    QVERIFY(window.isVisible());
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));
    // Not whether it is active: after a hide the offscreen platform keeps its
    // focus window and never tells the application of the activation again
    // (tst_singleinstance checks it with a window that was only minimised).
    QCOMPARE(m_recorded.stops, 0);
}

QTEST_MAIN(tst_tray)
#include "tst_tray.moc"

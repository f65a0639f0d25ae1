// 开奖提醒's switch and 开机启动's autostart entry, in a configuration folder
// of the test's own (XDG_CONFIG_HOME): where they lie, what the switch reads
// from what the file holds, and the entry written, read back, checked by
// desktop-file-validate where it is installed, and removed.

#include "filebytes.h"

#include "history/sourcesettings.h"
#include "tray/autostartentry.h"
#include "tray/remindersettings.h"

#include "ssq_config.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;
using testfiles::readAll;
using testfiles::writeAll;

class tst_traysettings : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void files_lieInTheConfigurationFolder();
    void readDrawReminder_onlyTrueIsOn_data();
    void readDrawReminder_onlyTrueIsOn();
    void writeDrawReminder_keepsTheSwitch();
    void writeDrawReminder_failure_isTold();
    void autostartEntryText_execStartsInTheBackground_data();
    void autostartEntryText_execStartsInTheBackground();
    void autostartEntry_writtenReadBackAndRemoved();
    void autostartEntry_failures_areTold();
    void autostartEntry_passesDesktopFileValidate();

private:
    std::unique_ptr<QTemporaryDir> m_config;
};

void tst_traysettings::init()
{
    m_config = std::make_unique<QTemporaryDir>();
    QVERIFY(m_config->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config->path()));
}

void tst_traysettings::cleanup()
{
    m_config.reset();
}

// Beside the sources' settings; the entry where XDG Autostart looks, named
// like the program's desktop entry.
void tst_traysettings::files_lieInTheConfigurationFolder()
{
    const QString config = m_config->path();
    QCOMPARE(ssq::reminderSettingsFilePath(), config + u"/Quenzo_SSQ/reminder.ini"_s);
    QCOMPARE(QFileInfo(ssq::reminderSettingsFilePath()).path(), QFileInfo(ssq::sourceSettingsFilePath()).path());
    QCOMPARE(ssq::autostartEntryPath(), config + u"/autostart/" SSQ_APP_ID ".desktop"_s);
}

void tst_traysettings::readDrawReminder_onlyTrueIsOn_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<bool>("on");

    QTest::newRow("no file") << QByteArray() << false;
    QTest::newRow("empty file") << QByteArray("\n") << false;
    QTest::newRow("on") << QByteArray("[reminder]\ndraws=true\n") << true;
    QTest::newRow("on, CR LF and other keys") << QByteArray("[other]\nx=1\r\n[reminder]\r\ndraws=true\r\n") << true;
    QTest::newRow("off") << QByteArray("[reminder]\ndraws=false\n") << false;
    QTest::newRow("yes is not a switch") << QByteArray("[reminder]\ndraws=yes\n") << false;
    QTest::newRow("1 is not a switch") << QByteArray("[reminder]\ndraws=1\n") << false;
    QTest::newRow("another group") << QByteArray("[tray]\ndraws=true\n") << false;
    QTest::newRow("bytes of no INI") << QByteArray("\x00\xff\xfe[reminder\n\x01", 12) << false;
}

void tst_traysettings::readDrawReminder_onlyTrueIsOn()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, on);
    const QString path = ssq::reminderSettingsFilePath();
    if (!content.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(writeAll(path, content));
    }
    QCOMPARE(ssq::readDrawReminder(path), on);
}

// Written into a folder that does not exist yet; on and off again; a
// folder at the path is no file and reads as off.
void tst_traysettings::writeDrawReminder_keepsTheSwitch()
{
    const QString path = ssq::reminderSettingsFilePath();
    QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    QCOMPARE(ssq::writeDrawReminder(path, true), QString());
    QVERIFY(ssq::readDrawReminder(path));
    QVERIFY2(readAll(path).contains("[reminder]\ndraws=true"), readAll(path).constData());
    QCOMPARE(ssq::writeDrawReminder(path, false), QString());
    QVERIFY(!ssq::readDrawReminder(path));
    QVERIFY2(readAll(path).contains("draws=false"), readAll(path).constData());
    QCOMPARE(ssq::writeDrawReminder(path, true), QString());
    QVERIFY(ssq::readDrawReminder(path));
    // Only the file is left in its folder: QSettings wrote through a rename.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden), QStringList { u"reminder.ini"_s });

    QVERIFY(QDir().mkpath(m_config->filePath(u"folder.ini"_s)));
    QVERIFY(!ssq::readDrawReminder(m_config->filePath(u"folder.ini"_s)));
}

// A file where its folder should be: nothing can be written, and the user
// is told where.
void tst_traysettings::writeDrawReminder_failure_isTold()
{
    QVERIFY(writeAll(m_config->filePath(u"Quenzo_SSQ"_s), "a file"));
    const QString path = ssq::reminderSettingsFilePath();
    QCOMPARE(ssq::writeDrawReminder(path, true), u"开奖提醒的设置无法保存到 %1。"_s.arg(QDir::toNativeSeparators(path)));
    QVERIFY(!ssq::readDrawReminder(path));
}

void tst_traysettings::autostartEntryText_execStartsInTheBackground_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("exec"); // the Exec line as the file has it

    QTest::newRow("installed") << u"/usr/bin/quenzo-ssq"_s << u"Exec=/usr/bin/quenzo-ssq --background"_s;
    QTest::newRow("build tree") << u"/work/build-ci/app/quenzo-ssq"_s
                                << u"Exec=/work/build-ci/app/quenzo-ssq --background"_s;
    QTest::newRow("a space") << u"/home/a b/.local/bin/quenzo-ssq"_s
                             << u"Exec=\"/home/a b/.local/bin/quenzo-ssq\" --background"_s;
    // Inside the quotes $, ` and " take a backslash; then every backslash
    // of the value is doubled.
    QTest::newRow("reserved characters") << u"/opt/$x/`q`/\"s\"/quenzo-ssq"_s
                                         << u"Exec=\"/opt/\\\\$x/\\\\`q\\\\`/\\\\\"s\\\\\"/quenzo-ssq\" --background"_s;
    QTest::newRow("a backslash") << u"/opt/a\\b/quenzo-ssq"_s << u"Exec=\"/opt/a\\\\\\\\b/quenzo-ssq\" --background"_s;
    QTest::newRow("a percent sign") << u"/opt/100%/quenzo-ssq"_s << u"Exec=\"/opt/100%%/quenzo-ssq\" --background"_s;
    QTest::newRow("Chinese") << u"/home/用户/quenzo-ssq"_s << u"Exec=\"/home/用户/quenzo-ssq\" --background"_s;
}

void tst_traysettings::autostartEntryText_execStartsInTheBackground()
{
    QFETCH(QString, program);
    QFETCH(QString, exec);
    const QStringList lines = QString::fromUtf8(ssq::autostartEntryText(program)).split(u'\n');
    QCOMPARE(lines.value(0), u"[Desktop Entry]"_s);
    QCOMPARE(lines.filter(QRegularExpression(u"^Exec="_s)), QStringList { exec });
    for (const QString &line : { u"Type=Application"_s, u"Name=Quenzo 双色球"_s, u"Icon=" SSQ_APP_ID ""_s,
             u"Terminal=false"_s })
        QVERIFY2(lines.contains(line), qPrintable(line));
}

void tst_traysettings::autostartEntry_writtenReadBackAndRemoved()
{
    const QString path = ssq::autostartEntryPath();
    const QString program = u"/usr/bin/quenzo-ssq"_s;
    QVERIFY(!ssq::hasAutostartEntry(path));
    QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));

    QCOMPARE(ssq::writeAutostartEntry(path, program), QString());
    QVERIFY(ssq::hasAutostartEntry(path));
    QCOMPARE(readAll(path), ssq::autostartEntryText(program));
    // Written again over itself, with no temporary file left beside it.
    QCOMPARE(ssq::writeAutostartEntry(path, u"/opt/q/quenzo-ssq"_s), QString());
    QCOMPARE(readAll(path), ssq::autostartEntryText(u"/opt/q/quenzo-ssq"_s));
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
        QStringList { u"" SSQ_APP_ID ".desktop"_s });

    // Another program's entry in the same folder stays.
    const QString other = QFileInfo(path).path() + u"/other.desktop"_s;
    QVERIFY(writeAll(other, "[Desktop Entry]\n"));
    QCOMPARE(ssq::removeAutostartEntry(path), QString());
    QVERIFY(!ssq::hasAutostartEntry(path));
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QFileInfo::exists(other));
    // Removed already: nothing to say.
    QCOMPARE(ssq::removeAutostartEntry(path), QString());
}

void tst_traysettings::autostartEntry_failures_areTold()
{
    const QString path = ssq::autostartEntryPath();
    const QString folder = QFileInfo(path).path();
    // A file where the autostart folder should be.
    QVERIFY(writeAll(folder, "a file"));
    QCOMPARE(ssq::writeAutostartEntry(path, u"/usr/bin/quenzo-ssq"_s),
        u"无法创建自动启动文件夹 %1"_s.arg(QDir::toNativeSeparators(folder)));
    QVERIFY(QFile::remove(folder));

    // A folder where the entry should be: neither written nor removed.
    QVERIFY(QDir().mkpath(path + u"/inside"_s));
    QVERIFY(ssq::writeAutostartEntry(path, u"/usr/bin/quenzo-ssq"_s)
                .startsWith(u"无法写入开机启动项 %1："_s.arg(QDir::toNativeSeparators(path))));
    QVERIFY(!ssq::hasAutostartEntry(path));
    const QString removal = ssq::removeAutostartEntry(path);
    QVERIFY2(removal.startsWith(u"无法删除开机启动项 %1："_s.arg(QDir::toNativeSeparators(path))), qPrintable(removal));
    QVERIFY(QFileInfo(path).isDir());
}

// The desktop's own checker, as packaging's test runs it on the desktop
// entry.
void tst_traysettings::autostartEntry_passesDesktopFileValidate()
{
    const QString validator = QStandardPaths::findExecutable(u"desktop-file-validate"_s);
    if (validator.isEmpty())
        QSKIP("desktop-file-validate is not installed (package desktop-file-utils)");
    const QString path = ssq::autostartEntryPath();
    for (const QString &program : { u"/usr/bin/quenzo-ssq"_s, u"/home/a b/$x/100%/quenzo-ssq"_s }) {
        QCOMPARE(ssq::writeAutostartEntry(path, program), QString());
        QProcess check;
        check.start(validator, { path });
        QVERIFY(check.waitForFinished(30000));
        const QByteArray said = check.readAllStandardOutput() + check.readAllStandardError();
        QVERIFY2(check.exitCode() == 0 && said.isEmpty(), said.constData());
    }
}

QTEST_GUILESS_MAIN(tst_traysettings)
#include "tst_traysettings.moc"

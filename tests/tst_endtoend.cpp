// The whole chain: ssq-site serving the real history, the real window with a
// data folder of its own, the download, the file on disk and the table. And
// the program closed in the middle of a download, in a process of its own so
// that its exit can be watched.
#include "history/historyfile.h"
#include "history/up_ssq.h"
#include "realhistory.h"
#include "siteserver.h"
#include "testsite.h"
#include "ui/frame/application.h"
#include "ui/frame/main.h"
#include "ui/widgets/note.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHttpServer>
#include <QProcess>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Set in the child process that plays the program: the results site it reads.
constexpr char kChildSiteVariable[] = "SSQ_ENDTOEND_CHILD_SITE";

const QStringList kDraws {
    QStringLiteral("2003001:2003-02-23…10 11 12 13 26 28+11"),
    QStringLiteral("2003002:2003-02-27…04 09 19 20 21 26+12"),
    QStringLiteral("2004001:2004-01-01…04 05 12 20 26 32+13"),
    QStringLiteral("2005001:2005-01-02…02 08 20 22 29 33+09"),
};

void say(const QByteArray &line)
{
    std::fputs((line + '\n').constData(), stdout);
    std::fflush(stdout);
}

// The program as app/main.cpp runs it, reading the given site. A line on
// standard input closes the window. Prints how long the close took, then,
// once the window is gone and the event loop has ended, whether a download
// worker is still going.
int runProgramUntilClosed(int argc, char *argv[])
{
    ssq::Application app(argc, argv);
    int status = 0;
    {
        ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
        links.resultsSite = qEnvironmentVariable(kChildSiteVariable);
        links.showMessage = [](QWidget *, const QString &text) { say("message " + text.toUtf8()); };
        links.openUrl = [](const QUrl &) {};
        ssq::TQuenzo_Main window(links);
        window.show();

        QSocketNotifier input(0, QSocketNotifier::Read);
        QObject::connect(&input, &QSocketNotifier::activated, &window, [&window, &input] {
            input.setEnabled(false);
            QElapsedTimer clock;
            clock.start();
            window.close();
            say("closed-ms " + QByteArray::number(clock.elapsed()));
        });
        status = app.exec();
    }
    say(QByteArray("worker-running ") + (ssq::get_ssq::isRunning() ? "yes" : "no"));
    return status;
}

} // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
    }

    void firstStart_downloadsRealHistoryAndShowsNewestDraws()
    {
        SSQ_REQUIRE_REAL_HISTORY();
        const QString historyPath = QStringLiteral(SSQ_REAL_HISTORY);
        QFile real(historyPath);
        QVERIFY(real.open(QIODevice::ReadOnly));
        const QByteArray realUtf8 = real.readAll();

        const ssq::site::HistoryLoad load = ssq::site::readHistoryFile(historyPath);
        QCOMPARE(load.draws.size(), 3493);
        QHttpServer server;
        ssq::site::addSiteRoutes(server, load.draws);
        const quint16 port = ssq::site::listenOnLoopback(server, 0);
        QVERIFY(port != 0);

        QStringList messages;
        ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
        links.resultsSite = QStringLiteral("http://127.0.0.1:%1").arg(port);
        links.showMessage = [&messages](QWidget *, const QString &text) { messages.append(text); };
        links.openUrl = [](const QUrl &) {};

        auto window = std::make_unique<ssq::TQuenzo_Main>(links);
        window->show();
        QVERIFY(QDir(m_home.filePath(QStringLiteral("Quenzo_SSQ"))).exists());

        auto *grid = window->findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
        QVERIFY(grid);
        QTRY_COMPARE_WITH_TIMEOUT(grid->rowCount(), 100, 60000);
        QCOMPARE(messages, QStringList());

        auto row = [grid](int r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c)
                cells.append(grid->item(r, c) ? grid->item(r, c)->text() : QString());
            return cells.join(QStringLiteral(" | "));
        };
        QCOMPARE(row(0), QStringLiteral("26096 | 2026-08-20 | 01 04 16 22 26 31 | 04"));
        QCOMPARE(row(99), QStringLiteral("25148 | 2025-12-23 | 03 04 09 10 15 22 | 16"));

        // On disk: the same draws, GBK, every line ended by CR LF.
        QByteArray expected = QStringEncoder("GBK").encode(QString::fromUtf8(realUtf8));
        expected.replace("\n", "\r\n");
        QFile written(m_home.filePath(QStringLiteral("Quenzo_SSQ/ssq.dat")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        QCOMPARE(bytes.count("\r\n"), 3493);
        QVERIFY(bytes == expected);

        QVERIFY(window->close());
    }

    // The window with sources: an official service that turns the program
    // away, then the results site. No box; the note names the source that
    // brought the draws, or every source's reason when none did.
    void sources_fallBackQuietlyAndTheNoteNamesTheSource_data()
    {
        QTest::addColumn<bool>("resultsSiteUp");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("the results site brings them")
            << true << QStringLiteral("开奖结果网站：新增 4 期，最新 05001 期（2005-01-02）") << QStringList();
        QTest::newRow("every source failed")
            << false
            << QStringLiteral("官方开奖公告：网站拒绝了本程序的请求，请稍后再试或改用其他数据来源\n开奖结果网站：服务器拒绝连接\n"
                              "已载入内置开奖历史（截至 2026096 期），联网后按 F5 更新")
            << QStringList { QStringLiteral("双色球数据获取失败！\n官方开奖公告：网站拒绝了本程序的请求，请稍后再试或改用其他数据来源\n"
                                            "开奖结果网站：服务器拒绝连接\n可在 ☰ 菜单的“数据来源”中启用其他来源或调整顺序。") };
    }

    void sources_fallBackQuietlyAndTheNoteNamesTheSource()
    {
        QFETCH(bool, resultsSiteUp);
        QFETCH(QString, note);
        QFETCH(QStringList, messages);
        QTemporaryDir home;
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
        const auto restoreHome = qScopeGuard([this] { qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path())); });

        QHttpServer official;
        ssq::site::addSiteRoutes(official, {}, 0, ssq::site::NoticeFault::Forbidden);
        const quint16 officialPort = ssq::site::listenOnLoopback(official, 0);
        TestSite results;
        results.setYears(kDraws);
        QVERIFY(officialPort != 0);

        QStringList shown;
        ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
        links.showMessage = [&shown](QWidget *, const QString &text) { shown.append(text); };
        links.openUrl = [](const QUrl &) {};
        links.drawSources = [&] {
            return QList<ssq::DrawSource> {
                { ssq::DrawSourceKind::Official, QStringLiteral("http://127.0.0.1:%1").arg(officialPort), true },
                { ssq::DrawSourceKind::ResultsSite,
                    resultsSiteUp ? results.address() : QStringLiteral("http://127.0.0.1:9"), true },
            };
        };
        auto window = std::make_unique<ssq::TQuenzo_Main>(links);
        window->show();
        ssq::Note *shownNote = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((shownNote = window->findChild<ssq::Note *>(QStringLiteral("Note")))
                && shownNote->isVisible(), 20000);
        QCOMPARE(shownNote->text(), note);
        QCOMPARE(shown, messages);
        QVERIFY(window->close());
    }

    // A year page stalls; the window is closed while the worker waits on it.
    void closeDuringDownload_endsPromptlyAndLeavesFileAsItWas()
    {
        TestSite site;
        site.setYears(kDraws);
        site.setPage(QStringLiteral("2004"),
            { 200, TestSite::html({ kDraws[2] }), "text/html; charset=gbk", {}, TestSite::Mode::Stall });

        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString folder = home.filePath(QStringLiteral("Quenzo_SSQ"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = folder + QStringLiteral("/ssq.dat");
        // Line ends a save would not write (it writes CR LF): any write shows.
        const QByteArray before = QStringEncoder("GBK").encode(kDraws.mid(0, 2).join(u'\n') + u'\n');
        QFile held(file);
        QVERIFY(held.open(QIODevice::WriteOnly));
        QCOMPARE(held.write(before), before.size());
        held.close();

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildSiteVariable), site.address());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(program.waitForStarted());
        const auto stop = qScopeGuard([&program] {
            program.kill();
            program.waitForFinished();
        });

        // The worker has asked for the stalled page and waits on it.
        QTRY_VERIFY_WITH_TIMEOUT(site.requests().contains(QStringLiteral("2004")), 20000);
        program.write("close\n");
        QTRY_COMPARE_WITH_TIMEOUT(program.state(), QProcess::NotRunning, 20000);

        const QByteArray errors = program.readAllStandardError();
        const QStringList lines
            = QString::fromUtf8(program.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY2(program.exitCode() == 0, errors.constData());
        QVERIFY2(!errors.contains("QThread"), errors.constData());
        QCOMPARE(lines.size(), 2);
        // The window waits at most 5 s for the worker; an aborted transfer
        // ends well within that.
        QVERIFY2(lines.at(0).startsWith(QStringLiteral("closed-ms ")), qPrintable(lines.join(u'|')));
        QVERIFY2(lines.at(0).mid(10).toInt() < 5000, qPrintable(lines.at(0)));
        QCOMPARE(lines.at(1), QStringLiteral("worker-running no"));

        QVERIFY(held.open(QIODevice::ReadOnly));
        QCOMPARE(held.readAll(), before);
        QCOMPARE(
            QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("ssq.dat") });
    }

private:
    QTemporaryDir m_home;
};

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsSet(kChildSiteVariable))
        return runProgramUntilClosed(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestEndToEnd test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_endtoend.moc"

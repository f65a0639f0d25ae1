// The whole chain: ssq-site serving the real history, the real window with a
// data folder of its own, the download, the file on disk and the table.
#include "history/historyfile.h"
#include "realhistory.h"
#include "siteserver.h"
#include "ui/main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHttpServer>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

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

private:
    QTemporaryDir m_home;
};

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"

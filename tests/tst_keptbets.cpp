#include "tst_bets_support.h"

#include "history/historyfile.h"
#include "bets/keptbets.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using betsupport::keptBet;
using betsupport::readAll;
using betsupport::writeAll;

namespace {

QStringList lineTexts(const QList<ssq::KeptBet> &bets)
{
    QStringList lines;
    for (const ssq::KeptBet &bet : bets)
        lines.append(ssq::keptBetLine(bet));
    return lines;
}

} // namespace

class TestKeptBets : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(u"mynumbers.txt"_s);
        QFile::remove(m_path);
        QDir(m_path).removeRecursively();
    }

    void path_isBesideHistoryFile()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCOMPARE(ssq::keptBetsFilePath(), ssq::dataFolderPath() + u"mynumbers.txt"_s);
    }

    void parseLine_readsBetsAndRejectsTheRest_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("expected"); // the line as written back; empty: not a bet

        const QString canonical = u"2026096 01 04 16 22 26 31+04"_s;
        QTest::newRow("as written") << QByteArray("2026096 01 04 16 22 26 31+04") << canonical;
        QTest::newRow("reported") << QByteArray("2026096 01 04 16 22 26 31+04 reported")
                                  << canonical + u" reported"_s;
        QTest::newRow("tabs, spaces, spaced plus")
            << QByteArray("  2026096\t01  04 16 22 26 31 + 04 ") << canonical;
        QTest::newRow("reds in any order") << QByteArray("2026096 31 04 16 22 26 01+04") << canonical;
        QTest::newRow("five reds") << QByteArray("2026096 01 04 16 22 26+04") << QString();
        QTest::newRow("seven reds") << QByteArray("2026096 01 04 16 22 26 31 32+04") << QString();
        QTest::newRow("a red twice") << QByteArray("2026096 01 04 16 22 26 26+04") << QString();
        QTest::newRow("red 34") << QByteArray("2026096 01 04 16 22 26 34+04") << QString();
        QTest::newRow("one-digit red") << QByteArray("2026096 1 04 16 22 26 31+04") << QString();
        QTest::newRow("blue 17") << QByteArray("2026096 01 04 16 22 26 31+17") << QString();
        QTest::newRow("blue 00") << QByteArray("2026096 01 04 16 22 26 31+00") << QString();
        QTest::newRow("short issue") << QByteArray("26096 01 04 16 22 26 31+04") << QString();
        QTest::newRow("no issue") << QByteArray("01 04 16 22 26 31+04") << QString();
        QTest::newRow("other word") << QByteArray("2026096 01 04 16 22 26 31+04 won") << QString();
        QTest::newRow("no plus") << QByteArray("2026096 01 04 16 22 26 31 04") << QString();
    }

    void parseLine_readsBetsAndRejectsTheRest()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, expected);
        const std::optional<ssq::KeptBet> bet = ssq::parseKeptBetLine(line);
        QCOMPARE(bet ? ssq::keptBetLine(*bet) : QString(), expected);
    }

    void keptBets_surviveRestart()
    {
        const QList<ssq::KeptBet> bets = { keptBet(u"2026095"_s, u"03 09 14 20 27 31+16"_s),
            keptBet(u"2026096"_s, u"01 04 16 22 26 31+04"_s) };
        {
            ssq::KeptBetsFile file(m_path);
            QCOMPARE(file.reload(), QString());
            for (const ssq::KeptBet &bet : bets)
                QVERIFY(file.keep(bet).kept);
            QVERIFY(file.markReported({ bets.at(0) }).isEmpty());
        }
        ssq::KeptBetsFile restarted(m_path);
        QCOMPARE(restarted.reload(), QString());
        QCOMPARE(lineTexts(restarted.bets()),
            QStringList({ u"2026095 03 09 14 20 27 31+16 reported"_s, u"2026096 01 04 16 22 26 31+04"_s }));
        QCOMPARE(restarted.content().skippedLineCount(), 0);
    }

    void sameBetForSameDraw_isKeptOnce()
    {
        ssq::KeptBetsFile file(m_path);
        const ssq::KeptBet bet = keptBet(u"2026096"_s, u"01 04 16 22 26 31+04"_s);
        QVERIFY(file.keep(bet).kept);
        const ssq::KeepResult again = file.keep(bet);
        QVERIFY(again.alreadyKept);
        QVERIFY(again.error.isEmpty());
        // The same numbers for a later draw are another bet.
        QVERIFY(!file.keep(keptBet(u"2026097"_s, u"01 04 16 22 26 31+04"_s)).alreadyKept);
        QCOMPARE(readAll(m_path),
            QByteArray("2026096 01 04 16 22 26 31+04\r\n"
                       "2026097 01 04 16 22 26 31+04\r\n"));
    }

    // Lines the program cannot read stay byte for byte, line ends included,
    // through every kind of change; only the changed bet line is rewritten.
    void handBrokenLines_surviveEverySave_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("CR LF") << QByteArray("\r\n");
        QTest::newRow("LF") << QByteArray("\n");
    }

    void handBrokenLines_surviveEverySave()
    {
        QFETCH(QByteArray, lineEnd);
        const QByteArray head = QByteArray("\xEF\xBB\xBF# my numbers") + lineEnd + "2026090 01 04 16 22 26+04"
            + lineEnd // five reds
            + "2026091\t03 09 14 20 27 31+16" + lineEnd // a bet, written by hand
            + lineEnd // blank
            + "\xB2\xE2\xCA\xD4 GBK \r text\r\n" // not ASCII, a stray CR, a line end of its own
            + "2026092 05 06 07 08 09 10+11";
        const QByteArray tail = "2026093 01 02 03 04 05 06+07 maybe"; // no line end at the very end
        QVERIFY(writeAll(m_path, head + lineEnd + tail));

        ssq::KeptBetsFile file(m_path);
        const ssq::KeptBet added = keptBet(u"2026096"_s, u"01 04 16 22 26 31+04"_s);
        QVERIFY(file.keep(added).kept);
        QCOMPARE(readAll(m_path), head + lineEnd + tail + lineEnd + "2026096 01 04 16 22 26 31+04" + lineEnd);
        QCOMPARE(file.content().skippedLineCount(), 3);
        QCOMPARE(file.bets().size(), 3);

        QVERIFY(file.markReported({ keptBet(u"2026092"_s, u"05 06 07 08 09 10+11"_s) }).isEmpty());
        QVERIFY(file.remove(added).isEmpty());
        QByteArray expected = head + lineEnd + tail + lineEnd;
        expected.replace("2026092 05 06 07 08 09 10+11", "2026092 05 06 07 08 09 10+11 reported");
        QCOMPARE(readAll(m_path), expected);
        QCOMPARE(file.content().skippedLineCount(), 3);
    }

    void missingFolder_saysSoAndWritesNothing()
    {
        ssq::KeptBetsFile file(m_dir.filePath(u"gone/mynumbers.txt"_s));
        const ssq::KeepResult result = file.keep(keptBet(u"2026096"_s, u"01 04 16 22 26 31+04"_s));
        QVERIFY(!result.kept);
        QVERIFY2(result.error.contains(u"数据文件夹"_s) && result.error.contains(u"不存在"_s),
            qPrintable(result.error));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(u"gone"_s)));
        QVERIFY(file.bets().isEmpty());
    }

    // The save fails after the file was read: its temporary file's name is
    // too long for the file system, which stops root as well.
    void failedSave_keepsTheBetsAlreadyKept()
    {
        const QString path = m_dir.filePath(QString(250, u'b'));
        const QByteArray before = "2026095 03 09 14 20 27 31+16\r\n";
        if (!writeAll(path, before))
            QSKIP("The file system does not take a 250-character name");

        ssq::KeptBetsFile file(path);
        const ssq::KeepResult result = file.keep(keptBet(u"2026096"_s, u"01 04 16 22 26 31+04"_s));
        QVERIFY(!result.kept);
        QVERIFY2(result.error.startsWith(u"无法保存我的号码文件"_s), qPrintable(result.error));
        QCOMPARE(readAll(path), before);
        QCOMPARE(lineTexts(file.bets()), QStringList { u"2026095 03 09 14 20 27 31+16"_s });
        QVERIFY(!file.remove(file.bets().at(0)).isEmpty());
        QCOMPARE(readAll(path), before);
    }

    void unreadableFile_isNeitherReadNorOverwritten()
    {
        QVERIFY(QDir(m_dir.path()).mkdir(u"mynumbers.txt"_s));
        ssq::KeptBetsFile file(m_path);
        QVERIFY(file.reload().startsWith(u"无法读取我的号码文件"_s));
        QVERIFY(!file.keep(keptBet(u"2026096"_s, u"01 04 16 22 26 31+04"_s)).kept);
        QVERIFY(QFileInfo(m_path).isDir());
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestKeptBets)
#include "tst_keptbets.moc"

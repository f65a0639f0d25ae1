#include "childprocess.h"
#include "draws/drawline.h"
#include "filebytes.h"
#include "history/historyfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>

using ssq::TextEncoding;

namespace {

const QString kRecord1 = QStringLiteral("2003001:2003-02-23…10 11 12 13 26 28+11");
const QString kRecord2 = QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31+04");

// The two records as a simplified-Chinese Windows writes them: "…" is A1 AD.
const QByteArray kAnsiBytes = QByteArray("2003001:2003-02-23\xA1\xAD"
                                         "10 11 12 13 26 28+11\r\n"
                                         "2026096:2026-08-20\xA1\xAD"
                                         "01 04 16 22 26 31+04\r\n");

using testfiles::readAll;
using testfiles::writeAll;

// Far more than the 4 KiB either failing write below lets through.
QStringList manyRecords()
{
    return QStringList(1000, kRecord2);
}

// How a save in a child process went, handed to the test process in a file.
struct SaveOutcome {
    bool threw = false;
    QString message;
    QByteArray bytesAfter; // of the history file
    QStringList filesAfter; // in its folder, hidden ones included
};

bool writeOutcome(const QString &path, const SaveOutcome &o)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out << o.threw << o.message << o.bytesAfter << o.filesAfter;
    return out.status() == QDataStream::Ok;
}

SaveOutcome readOutcome(const QString &path)
{
    SaveOutcome o;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
        QDataStream in(&f);
        in >> o.threw >> o.message >> o.bytesAfter >> o.filesAfter;
    }
    return o;
}

enum class WriteFailure { FileSizeLimit, FullFilesystem };

} // namespace

Q_DECLARE_METATYPE(TextEncoding)
Q_DECLARE_METATYPE(WriteFailure)

class TestHistoryFile : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("ssq.dat"));
        QFile::remove(m_path);
    }

    void path_isUnderAppDataFolder_data()
    {
        QTest::addColumn<QByteArray>("dataHome");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::newRow("plain") << QByteArray("/srv/quenzo-test/data")
                               << QStringLiteral("/srv/quenzo-test/data/Quenzo_SSQ/")
                               << QStringLiteral("/srv/quenzo-test/data/Quenzo_SSQ/ssq.dat");
        QTest::newRow("non-ascii") << QByteArray("/home/\xE5\xBC\xA0/.local/share")
                                   << QStringLiteral("/home/张/.local/share/Quenzo_SSQ/")
                                   << QStringLiteral("/home/张/.local/share/Quenzo_SSQ/ssq.dat");
    }
    void path_isUnderAppDataFolder()
    {
        QFETCH(QByteArray, dataHome);
        const QByteArray saved = qgetenv("XDG_DATA_HOME");
        const auto restore = qScopeGuard([&saved] { qputenv("XDG_DATA_HOME", saved); });
        qputenv("XDG_DATA_HOME", dataHome);
        QTEST(ssq::dataFolderPath(), "folder");
        QTEST(ssq::historyFilePath(), "file");
    }

    void saveThenLoad_roundTrips_data()
    {
        QTest::addColumn<TextEncoding>("encoding");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("ansi") << TextEncoding::Ansi << QByteArray();
        QTest::newRow("utf8 bom") << TextEncoding::Utf8Bom << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("utf16le bom") << TextEncoding::Utf16LE << QByteArray("\xFF\xFE");
        QTest::newRow("utf16be bom") << TextEncoding::Utf16BE << QByteArray("\xFE\xFF");
    }
    void saveThenLoad_roundTrips()
    {
        QFETCH(TextEncoding, encoding);
        QFETCH(QByteArray, prefix);
        // An odd line in the middle must survive as it is, too.
        const QStringList lines { kRecord1, QStringLiteral("  not a record  "), QString(), kRecord2 };
        ssq::saveHistory(m_path, lines, encoding);

        const QByteArray bytes = readAll(m_path);
        QVERIFY(bytes.startsWith(prefix));
        const ssq::HistoryText loaded = ssq::loadHistory(m_path);
        QCOMPARE(loaded.lines, lines);
        QCOMPARE(loaded.encoding, encoding);
        QVERIFY(!loaded.hasDecodeErrors);

        // Saving what was loaded writes the very same bytes.
        ssq::saveHistory(m_path, loaded.lines, loaded.encoding);
        QCOMPARE(readAll(m_path), bytes);
    }

    void saveAnsi_writesGbkWithCrLf()
    {
        ssq::saveHistory(m_path, { kRecord1, kRecord2 }, TextEncoding::Ansi);
        QCOMPARE(readAll(m_path), kAnsiBytes);
    }

    void loadAnsi_readsGbkEllipsis()
    {
        QVERIFY(writeAll(m_path, kAnsiBytes));
        const ssq::HistoryText loaded = ssq::loadHistory(m_path);
        QCOMPARE(loaded.lines, (QStringList { kRecord1, kRecord2 }));
        QCOMPARE(loaded.encoding, TextEncoding::Ansi);
    }

    void load_lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        const QStringList ab { QStringLiteral("a"), QStringLiteral("b") };
        QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << ab;
        QTest::newRow("no final line end") << QByteArray("a\r\nb") << ab;
        QTest::newRow("lone cr") << QByteArray("a\rb\r") << ab;
        QTest::newRow("lone lf") << QByteArray("a\nb\n") << ab;
        QTest::newRow("mixed") << QByteArray("a\rb\n") << ab;
        QTest::newRow("lf cr is two ends")
            << QByteArray("a\n\rb") << QStringList { QStringLiteral("a"), QString(), QStringLiteral("b") };
        QTest::newRow("empty file") << QByteArray() << QStringList();
        QTest::newRow("one empty line") << QByteArray("\r\n") << QStringList { QString() };
        QTest::newRow("utf8 bom only") << QByteArray("\xEF\xBB\xBF") << QStringList();
    }
    void load_lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QVERIFY(writeAll(m_path, bytes));
        QCOMPARE(ssq::loadHistory(m_path).lines, lines);
    }

    void saveEmpty_writesZeroBytes()
    {
        QVERIFY(writeAll(m_path, kAnsiBytes));
        ssq::saveHistory(m_path, {}, TextEncoding::Ansi);
        QCOMPARE(QFileInfo(m_path).size(), 0);
        QCOMPARE(ssq::loadHistory(m_path).lines, QStringList());
    }

    void loadBomFile_isWrittenBackWithItsBom_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray utf8 = kRecord1.toUtf8();
        QTest::newRow("utf8, lf, no final end")
            << QByteArray("\xEF\xBB\xBF" + utf8) << QByteArray("\xEF\xBB\xBF" + utf8 + "\r\n");
        QByteArray le("\xFF\xFE");
        for (QChar c : kRecord1 + QStringLiteral("\n"))
            le += char(c.unicode() & 0xFF), le += char(c.unicode() >> 8);
        QByteArray leCrLf("\xFF\xFE");
        for (QChar c : kRecord1 + QStringLiteral("\r\n"))
            leCrLf += char(c.unicode() & 0xFF), leCrLf += char(c.unicode() >> 8);
        QTest::newRow("utf16le, lf") << le << leCrLf;
    }
    void loadBomFile_isWrittenBackWithItsBom()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        QVERIFY(writeAll(m_path, bytes));
        const ssq::HistoryText loaded = ssq::loadHistory(m_path);
        QCOMPARE(loaded.lines, QStringList { kRecord1 });
        ssq::saveHistory(m_path, loaded.lines, loaded.encoding);
        QCOMPARE(readAll(m_path), expected);
    }

    void load_invalidBytes_areFlagged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("flagged");
        QTest::newRow("valid gbk") << kAnsiBytes << false;
        QTest::newRow("gbk lead byte without trail") << QByteArray("2003001:\x81") << true;
        QTest::newRow("bad utf8 after bom") << QByteArray("\xEF\xBB\xBF"
                                                          "ab\xC3(")
                                            << true;
        const QByteArray le
            = QByteArray("\xFF\xFE") + QByteArray("2\0000\0002\0006\0000\0009\0006\0\r\0\n\0", 18);
        QTest::newRow("utf16le whole") << le << false;
        QTest::newRow("utf16le, last byte cut off a line") << le + QByteArray("A") << true;
        QTest::newRow("utf16le, one byte after the mark") << QByteArray("\xFF\xFE"
                                                                        "a")
                                                          << true;
        QTest::newRow("utf16be, last byte cut off") << QByteArray("\xFE\xFF\0a\0", 5) << true;
    }
    void load_invalidBytes_areFlagged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, flagged);
        QVERIFY(writeAll(m_path, bytes));
        QCOMPARE(ssq::loadHistory(m_path).hasDecodeErrors, flagged);
    }

    void load_missingFile_throws() { QVERIFY_THROWS_EXCEPTION(ssq::HistoryError, ssq::loadHistory(m_path)); }

    void save_unencodableLine_leavesOldFileUntouched()
    {
        QVERIFY(writeAll(m_path, kAnsiBytes));
        // U+1F600 has no GBK form; writing '?' instead would corrupt the line.
        const QStringList lines { kRecord1,
            QStringLiteral("2026097:2026-08-23…01 02 03 04 05 06+07 \U0001F600") };
        QVERIFY_THROWS_EXCEPTION(ssq::HistoryError, ssq::saveHistory(m_path, lines, TextEncoding::Ansi));
        QCOMPARE(readAll(m_path), kAnsiBytes);
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("ssq.dat") });
    }

    // The write fails partway: the old file must stay as it was, byte for
    // byte, and the message must name the cause.
    void save_failingWrite_leavesOldFileAndNamesCause_data()
    {
        QTest::addColumn<WriteFailure>("failure");
        QTest::addColumn<QString>("cause");
        QTest::newRow("file size limit")
            << WriteFailure::FileSizeLimit << QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::newRow("full filesystem") << WriteFailure::FullFilesystem << QStringLiteral("磁盘空间不足");
    }
    void save_failingWrite_leavesOldFileAndNamesCause()
    {
        QFETCH(WriteFailure, failure);
        QFETCH(QString, cause);
        const QString folder = m_dir.filePath(QStringLiteral("data"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/ssq.dat");
        const QString report = m_dir.filePath(QStringLiteral("outcome"));

        const int code = childprocess::run([&] {
            if (failure == WriteFailure::FullFilesystem
                && !childprocess::mountSmallFilesystem(folder, 16 * 1024))
                return childprocess::kCannotSetUp;
            if (!writeAll(path, kAnsiBytes))
                return 3;
            if (failure == WriteFailure::FileSizeLimit && !childprocess::limitFileSize(4096))
                return childprocess::kCannotSetUp;
            SaveOutcome outcome;
            try {
                ssq::saveHistory(path, manyRecords(), TextEncoding::Ansi);
            } catch (const ssq::HistoryError &e) {
                outcome.threw = true;
                outcome.message = e.message();
            }
            if (!childprocess::unlimitFileSize())
                return 4;
            outcome.bytesAfter = readAll(path);
            outcome.filesAfter = QDir(folder).entryList(QDir::Files | QDir::Hidden);
            return writeOutcome(report, outcome) ? 0 : 5;
        });
        if (code == childprocess::kCannotSetUp)
            QSKIP("this machine lets a test neither limit file sizes nor mount a small filesystem");
        QCOMPARE(code, 0);

        const SaveOutcome outcome = readOutcome(report);
        QVERIFY(outcome.threw);
        QCOMPARE(outcome.message,
            QStringLiteral("无法写入历史文件 %1：%2").arg(QDir::toNativeSeparators(path), cause));
        QCOMPARE(outcome.bytesAfter, kAnsiBytes);
        QCOMPARE(outcome.filesAfter, QStringList { QStringLiteral("ssq.dat") });
    }

    void save_intoMissingFolder_throwsAndCreatesNothing()
    {
        const QString path = m_dir.filePath(QStringLiteral("missing/ssq.dat"));
        QVERIFY_THROWS_EXCEPTION(ssq::HistoryError, ssq::saveHistory(path, { kRecord1 }, TextEncoding::Ansi));
        QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("missing"))));
    }

    void split_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("columns");
        QTest::newRow("record") << kRecord2
                                << QStringList { QStringLiteral("26096"), QStringLiteral("2026-08-20"),
                                       QStringLiteral("01 04 16 22 26 31"), QStringLiteral("04") };
        QTest::newRow("no ellipsis: date empty, date and reds run together")
            << QStringLiteral("2026096:2026-08-2001 04 16 22 26 31+04")
            << QStringList { QStringLiteral("26096"), QString(),
                   QStringLiteral("2026-08-2001 04 16 22 26 31"), QStringLiteral("04") };
        QTest::newRow("no plus: reds empty, blue from after the ellipsis")
            << QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31 04")
            << QStringList { QStringLiteral("26096"), QStringLiteral("2026-08-20"), QString(),
                   QStringLiteral("01") };
        QTest::newRow("no colon") << QStringLiteral("2026096 2026-08-20…01+04")
                                  << QStringList { QString(), QStringLiteral("26096 2026-08-20"),
                                         QStringLiteral("01"), QStringLiteral("04") };
        QTest::newRow("short blue") << QStringLiteral("2026096:d…r+4")
                                    << QStringList { QStringLiteral("26096"), QStringLiteral("d"),
                                           QStringLiteral("r"), QStringLiteral("4") };
        QTest::newRow("separators only once each; later ones stay in the field")
            << QStringLiteral("2026096:a:b…c…d+e+f")
            << QStringList { QStringLiteral("26096"), QStringLiteral("a:b"), QStringLiteral("c…d"),
                   QStringLiteral("e+") };
        QTest::newRow("empty") << QString() << QStringList { QString(), QString(), QString(), QString() };
        QTest::newRow("one char") << QStringLiteral("2")
                                  << QStringList { QString(), QString(), QString(), QString() };
    }
    void split()
    {
        QFETCH(QString, line);
        QFETCH(QStringList, columns);
        const ssq::DrawColumns c = ssq::splitDrawLine(line);
        QCOMPARE((QStringList { c.issue, c.date, c.reds, c.blue }), columns);
    }

    void isDrawRecord_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::newRow("record") << kRecord2 << true;
        QTest::newRow("short issue") << QStringLiteral("202609:2026-08-20…01 04 16 22 26 31+04") << false;
        QTest::newRow("letter in issue")
            << QStringLiteral("2026O96:2026-08-20…01 04 16 22 26 31+04") << false;
        QTest::newRow("colon in date") << QStringLiteral("2026096:2026:08-20…01 04 16 22 26 31+04") << false;
        QTest::newRow("line break in date")
            << QStringLiteral("2026096:2026\n08-20…01 04 16 22 26 31+04") << false;
        QTest::newRow("truncated reds") << QStringLiteral("2026096:2026-08-20…01 04 16 22 26 3+04") << false;
        QTest::newRow("nbsp left in reds")
            << QStringLiteral("2026096:2026-08-20…01&nbsp;04 16 22+04") << false;
        QTest::newRow("double space") << QStringLiteral("2026096:2026-08-20…01  4 16 22 26 31+04") << false;
        QTest::newRow("one-digit blue") << QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31+4") << false;
        QTest::newRow("letter in blue") << QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31+0x") << false;
        QTest::newRow("trailing text") << kRecord2 + QStringLiteral(" ") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void isDrawRecord()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        QCOMPARE(ssq::isDrawRecord(line), valid);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestHistoryFile)
#include "tst_historyfile.moc"

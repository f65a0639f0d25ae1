#include "filebytes.h"
#include "history/drawcorrection.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace ssq;
using testfiles::readAll;
using testfiles::writeAll;

namespace {

const QString h95 = QStringLiteral("2026095:2026-08-18…03 07 12 19 25 30+09");
const QString h96 = QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31+04");
const QString wrong97 = QStringLiteral("2026097:2026-08-23…01 02 03 04 15 21+10");
const QString right97 = QStringLiteral("2026097:2026-08-23…02 05 11 20 27 33+16");

// UTF-8 with its mark and LF ends: a correction keeps the encoding, and
// writes CR LF as every save of the history file does.
QByteArray utf8File(const QStringList &lines, const char *end = "\r\n")
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines)
        bytes += line.toUtf8() + end;
    return bytes;
}

} // namespace

class TestDrawCorrection : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_path = m_dir.filePath(QStringLiteral("ssq.dat"));
        QFile::remove(m_path);
        QFile::remove(historyBackupPath(m_path));
    }

    void replace_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("the wrong line, in its place")
            << QStringList { h95, wrong97, h96 } << right97 << QStringList { h95, right97, h96 };
        QTest::newRow("an issue held twice becomes one line")
            << QStringList { h95, wrong97, h96, right97 } << right97 << QStringList { h95, right97, h96 };
        QTest::newRow("the earlier version chosen")
            << QStringList { h95, wrong97, h96, right97 } << wrong97 << QStringList { h95, wrong97, h96 };
    }
    void replace()
    {
        QFETCH(QStringList, held);
        QFETCH(QString, record);
        QFETCH(QStringList, after);
        const QByteArray before = utf8File(held, "\n");
        QVERIFY(writeAll(m_path, before));
        QCOMPARE(replaceDraw(m_path, record), QString());
        QCOMPARE(readAll(m_path), utf8File(after));
        QCOMPARE(readAll(historyBackupPath(m_path)), before);
    }

    void remove()
    {
        const QByteArray before = utf8File({ h95, wrong97, h96, wrong97 });
        QVERIFY(writeAll(m_path, before));
        QCOMPARE(removeDraw(m_path, 2026097), QString());
        QCOMPARE(readAll(m_path), utf8File({ h95, h96 }));
        QCOMPARE(readAll(historyBackupPath(m_path)), before);
    }

    // Nothing to change: no copy is made and the file keeps its bytes.
    void issueNotHeld_changesNothing()
    {
        const QByteArray before = utf8File({ h95, h96 }, "\n");
        QVERIFY(writeAll(m_path, before));
        QCOMPARE(replaceDraw(m_path, right97), QStringLiteral("历史中没有 2026097 期"));
        QCOMPARE(removeDraw(m_path, 2026097), QStringLiteral("历史中没有 2026097 期"));
        QCOMPARE(readAll(m_path), before);
        QVERIFY(!QFile::exists(historyBackupPath(m_path)));
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

QTEST_GUILESS_MAIN(TestDrawCorrection)
#include "tst_drawcorrection.moc"

// The history file read off the caller's thread: what a read gives, where
// its end is reported, and one read at a time.

#include "fifofile.h"

#include "history/historyfile.h"
#include "history/historyreader.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

const QString kFirst = QStringLiteral("2026095:2026-08-18…03 07 12 19 25 30+11");
const QString kSecond = QStringLiteral("2026096:2026-08-20…01 04 16 22 26 31+04");

} // namespace

class tst_historyreader : public QObject {
    Q_OBJECT

private slots:
    void init();
    void read_givesWhatLoadHistoryGives_data();
    void read_givesWhatLoadHistoryGives();
    void startWhileReading_isRefused();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path() const { return m_dir->filePath(QStringLiteral("ssq.dat")); }
};

void tst_historyreader::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void tst_historyreader::read_givesWhatLoadHistoryGives_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("two draws") << true << QStringList { kFirst, kSecond };
    QTest::newRow("empty file") << true << QStringList {};
    QTest::newRow("no file") << false << QStringList {};
}

void tst_historyreader::read_givesWhatLoadHistoryGives()
{
    QFETCH(bool, exists);
    QFETCH(QStringList, lines);

    if (exists) {
        QFile file(path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(historyFileBytes(lines));
    }

    ssq::HistoryReader reader;
    QThread *endedOn = nullptr;
    connect(&reader, &ssq::HistoryReader::finished, this, [&] { endedOn = QThread::currentThread(); });
    QSignalSpy ended(&reader, &ssq::HistoryReader::finished);
    QVERIFY(reader.start(path()));
    QVERIFY(reader.isReading());
    QTRY_COMPARE(ended.count(), 1);
    QVERIFY(!reader.isReading());
    // Reported on the thread the reader lives in, not on the reading thread.
    QCOMPARE(endedOn, QThread::currentThread());

    if (exists) {
        const ssq::HistoryText text = reader.takeResult();
        QCOMPARE(text.lines, lines);
        QCOMPARE(text.encoding, ssq::TextEncoding::Ansi);
        QVERIFY(!text.hasDecodeErrors);
    } else {
        QVERIFY_THROWS_EXCEPTION(ssq::HistoryError, reader.takeResult());
    }
}

void tst_historyreader::startWhileReading_isRefused()
{
    FifoFile fifo(path(), historyFileBytes({ kFirst }));
    if (!fifo.isValid())
        QSKIP("needs a named pipe (POSIX)");

    ssq::HistoryReader reader;
    QSignalSpy ended(&reader, &ssq::HistoryReader::finished);
    QVERIFY(reader.start(path()));
    // The read waits for the pipe's writer.
    QVERIFY(!reader.start(path()));
    QVERIFY(reader.isReading());
    QCOMPARE(ended.count(), 0);

    fifo.release();
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(reader.takeResult().lines, QStringList { kFirst });

    // Refused only while a read goes.
    QVERIFY(QFile::remove(path()));
    QFile file(path());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(historyFileBytes({ kSecond }));
    file.close();
    QVERIFY(reader.start(path()));
    QTRY_COMPARE(ended.count(), 2);
    QCOMPARE(reader.takeResult().lines, QStringList { kSecond });
}

QTEST_GUILESS_MAIN(tst_historyreader)
#include "tst_historyreader.moc"

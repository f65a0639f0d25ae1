// The stored wheels: one for every pool of 7 to 20 reds and every promise,
// each proved again here by the exhaustive proof; the text they are kept in,
// read back and refused where it is no wheel.
#include "wheel/storedwheels.h"

#include "wheel/wheelbounds.h"
#include "wheel/wheelfile.h"
#include "wheel/wheelproof.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using ssq::PoolMask;
using ssq::WheelPromise;

Q_DECLARE_METATYPE(ssq::WheelPromise)

class TestStoredWheels : public QObject {
    Q_OBJECT

private slots:
    void everyStoredWheel_keepsItsPromise_data();
    void everyStoredWheel_keepsItsPromise();
    void noWheel_isStoredForOtherPools();
    void wheelText_readsBackAsWritten();
    void wheelText_thatIsNoWheel_isRefused_data();
    void wheelText_thatIsNoWheel_isRefused();
};

void TestStoredWheels::everyStoredWheel_keepsItsPromise_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<WheelPromise>("promise");
    for (int poolSize = ssq::kSmallestPool; poolSize <= ssq::kLargestPool; ++poolSize) {
        for (const WheelPromise promise : ssq::kWheelPromises)
            QTest::addRow("%d reds %s", poolSize, qPrintable(ssq::promiseCode(promise)))
                << poolSize << promise;
    }
}

void TestStoredWheels::everyStoredWheel_keepsItsPromise()
{
    QFETCH(int, poolSize);
    QFETCH(WheelPromise, promise);
    const std::vector<PoolMask> bets = ssq::storedWheel(poolSize, promise);
    QVERIFY2(!bets.empty(), qPrintable(ssq::storedWheelPath(poolSize, promise)));
    const ssq::WheelProof proof = ssq::proveWheel(poolSize, bets, promise);
    QVERIFY2(proof.problem.isEmpty(), qPrintable(proof.problem));
    QVERIFY(proof.kept);
    QVERIFY(int(bets.size()) >= ssq::wheelLowerBound(poolSize, promise));
    // Smaller than the full 复式, or it saves the player nothing.
    QVERIFY(bets.size() < ssq::subsetsOfPool(poolSize, 6).size());
    // No bet twice.
    std::vector<PoolMask> sorted = bets;
    std::sort(sorted.begin(), sorted.end());
    QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
    // The comment line tells the size the file holds.
    QFile file(ssq::storedWheelPath(poolSize, promise));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString firstLine = QString::fromUtf8(file.readLine()).trimmed();
    QCOMPARE(firstLine, ssq::wheelFileText(poolSize, promise, bets).section(u'\n', 0, 0));
}

void TestStoredWheels::noWheel_isStoredForOtherPools()
{
    QVERIFY(ssq::storedWheel(6, { 6, 5 }).empty());
    QVERIFY(ssq::storedWheel(21, { 6, 5 }).empty());
    QVERIFY(ssq::storedWheel(10, { 6, 2 }).empty());
}

void TestStoredWheels::wheelText_readsBackAsWritten()
{
    const std::vector<PoolMask> bets { 0b0000111111, 0b1111110000, 0b1010101011 };
    const QString text = ssq::wheelFileText(10, { 5, 5 }, bets);
    QCOMPARE(text,
        u"# 中5保5，10 个红球的号码池，3 注（下界 44 注）\n1 2 3 4 5 6\n5 6 7 8 9 10\n1 2 4 6 8 10\n"_s);
    const ssq::WheelFileReading reading = ssq::readWheelFile(text, 10);
    QCOMPARE(reading.error, QString());
    QCOMPARE(reading.bets, bets);
    // Blank lines, other comments and extra spaces are allowed.
    QCOMPARE(ssq::readWheelFile(u"\n# x\n 6 5  4 3 2 1 \n\n"_s, 10).bets, std::vector<PoolMask> { 0b111111 });
}

void TestStoredWheels::wheelText_thatIsNoWheel_isRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("five places") << u"1 2 3 4 5 6\n1 2 3 4 5\n"_s << u"第 2 行有 5 个位置，应为 6 个"_s;
    QTest::newRow("seven places") << u"1 2 3 4 5 6 7\n"_s << u"第 1 行有 7 个位置，应为 6 个"_s;
    QTest::newRow("place twice") << u"1 2 3 4 5 5\n"_s << u"第 1 行：“5”不是 1 到 10 中未用过的位置"_s;
    QTest::newRow("beyond the pool") << u"1 2 3 4 5 11\n"_s << u"第 1 行：“11”不是 1 到 10 中未用过的位置"_s;
    QTest::newRow("place 0") << u"0 1 2 3 4 5\n"_s << u"第 1 行：“0”不是 1 到 10 中未用过的位置"_s;
    QTest::newRow("not a number") << u"1 2 3 4 5 六\n"_s << u"第 1 行：“六”不是 1 到 10 中未用过的位置"_s;
}

void TestStoredWheels::wheelText_thatIsNoWheel_isRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, error);
    const ssq::WheelFileReading reading = ssq::readWheelFile(text, 10);
    QCOMPARE(reading.error, error);
    QVERIFY(reading.bets.empty());
}

QTEST_GUILESS_MAIN(TestStoredWheels)
#include "tst_storedwheels.moc"

// The lower bounds on a wheel's size: the Schönheim bound worked by hand for
// coverings whose size is known, the counting bound, and that no bound ever
// passes a wheel that keeps the promise.
#include "wheel/wheelbounds.h"

#include "wheel/poolmask.h"
#include "wheel/wheelproof.h"

#include <cstddef>
#include <QTest>

class TestWheelBounds : public QObject {
    Q_OBJECT

private slots:
    void schonheim_byHand_data();
    void schonheim_byHand();
    void bound_isTheCountingOne_whereTheDrawnAreMore_data();
    void bound_isTheCountingOne_whereTheDrawnAreMore();
    void bound_neverPassesTheSmallestWheel();
};

void TestWheelBounds::schonheim_byHand_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("bound");

    // ⌈10/6 ⌈9/5 ⌈8/4 ⌈7/3 ⌈6/2⌉⌉⌉⌉⌉ = ⌈10/6 ⌈9/5 ⌈8/4 · 7⌉⌉⌉ = ⌈10/6 · 26⌉.
    QTest::newRow("C(10,6,5)") << 10 << 5 << 44;
    // The Steiner system S(5, 6, 12) meets it: 132 blocks.
    QTest::newRow("C(12,6,5)") << 12 << 5 << 132;
    // ⌈12/6 ⌈11/5 ⌈10/4 ⌈9/3⌉⌉⌉⌉ = ⌈2 ⌈11/5 · 8⌉⌉.
    QTest::newRow("C(12,6,4)") << 12 << 4 << 36;
    QTest::newRow("C(16,6,5)") << 16 << 5 << 728;
    // Six 6-subsets of 7 are needed: each leaves one place out, and every
    // pair of places must hold one left out.
    QTest::newRow("C(7,6,5)") << 7 << 5 << 6;
}

void TestWheelBounds::schonheim_byHand()
{
    QFETCH(int, v);
    QFETCH(int, t);
    QFETCH(int, bound);
    QCOMPARE(ssq::schonheimBound(v, 6, t), bound);
    QCOMPARE(ssq::wheelLowerBound(v, { t, t }), bound);
}

void TestWheelBounds::bound_isTheCountingOne_whereTheDrawnAreMore_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("t");
    QTest::addColumn<int>("bound");

    // C(10, 6) = 210 drawn six; one bet holds 5 of 1 + 6·4 of them.
    QTest::newRow("中6保5 on 10") << 10 << 6 << 5 << 9;
    // Up to 12 − t reds one bet is enough.
    QTest::newRow("中6保3 on 9") << 9 << 6 << 3 << 1;
    // C(20, 5) = 15504; one bet: C(6,5) + C(6,4)·14 = 216.
    QTest::newRow("中5保4 on 20") << 20 << 5 << 4 << 72;
}

void TestWheelBounds::bound_isTheCountingOne_whereTheDrawnAreMore()
{
    QFETCH(int, v);
    QFETCH(int, m);
    QFETCH(int, t);
    QFETCH(int, bound);
    QCOMPARE(ssq::countingBound(v, { m, t }), bound);
    QCOMPARE(ssq::wheelLowerBound(v, { m, t }), bound);
}

// For the pools of 7 every promise's smallest wheel is found by trying every
// set of bets of each size in turn (there are only 7 bets to choose from).
void TestWheelBounds::bound_neverPassesTheSmallestWheel()
{
    const std::vector<ssq::PoolMask> bets = ssq::subsetsOfPool(7, 6);
    for (const ssq::WheelPromise promise : ssq::kWheelPromises) {
        int smallest = 0;
        for (int size = 1; size <= 7 && smallest == 0; ++size) {
            for (const ssq::PoolMask chosen : ssq::subsetsOfPool(7, size)) {
                std::vector<ssq::PoolMask> wheel;
                for (int i = 0; i < 7; ++i) {
                    if (chosen & (1u << i))
                        wheel.push_back(bets[size_t(i)]);
                }
                if (ssq::proveWheel(7, wheel, promise).kept) {
                    smallest = size;
                    break;
                }
            }
        }
        QVERIFY(smallest > 0);
        QVERIFY2(ssq::wheelLowerBound(7, promise) <= smallest, qPrintable(ssq::promiseName(promise)));
    }
    QCOMPARE(ssq::wheelLowerBound(ssq::kSmallestPool - 1, { 6, 5 }), 0);
    QCOMPARE(ssq::wheelLowerBound(10, { 6, 2 }), 0);
}

QTEST_GUILESS_MAIN(TestWheelBounds)
#include "tst_wheelbounds.moc"

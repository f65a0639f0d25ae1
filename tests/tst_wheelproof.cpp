// The proof of a wheel's promise against the plain check of every m-subset
// and every bet, on wheels that keep their promise and on wheels that break
// it; and the bets it refuses to prove.
#include "wheel/wheelproof.h"

#include "tst_wheel_support.h"
#include "wheel/wheelrandom.h"

#include <QTest>

using namespace Qt::StringLiterals;
using ssq::PoolMask;
using ssq::WheelPromise;

Q_DECLARE_METATYPE(std::vector<ssq::PoolMask>)
Q_DECLARE_METATYPE(ssq::WheelPromise)

namespace {

// `count` bets of six places drawn at random from the pool, repeats allowed.
std::vector<PoolMask> randomBets(int poolSize, int count, std::uint64_t seed)
{
    ssq::WheelRandom random(seed);
    std::vector<PoolMask> bets;
    while (int(bets.size()) < count) {
        PoolMask bet = 0;
        while (ssq::placeCount(bet) < 6)
            bet |= PoolMask(1) << random.below(poolSize);
        bets.push_back(bet);
    }
    return bets;
}

PoolMask placesMask(std::initializer_list<int> places)
{
    PoolMask mask = 0;
    for (const int place : places)
        mask |= PoolMask(1) << place;
    return mask;
}

} // namespace

class TestWheelProof : public QObject {
    Q_OBJECT

private slots:
    void proof_agreesWithThePlainCheck_data();
    void proof_agreesWithThePlainCheck();
    void fullMultiple_keepsEveryPromise();
    void oneBet_keepsAPromiseExactlyWhenTheOverlapIsForced();
    void betsThatAreNoWheel_areRefused_data();
    void betsThatAreNoWheel_areRefused();
};

// Random sets of bets over pools of 7 to 12: small sets break most promises,
// large ones keep many; the plain check says which, and where it breaks.
void TestWheelProof::proof_agreesWithThePlainCheck_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<std::vector<PoolMask>>("bets");
    QTest::addColumn<WheelPromise>("promise");

    int kept = 0;
    int broken = 0;
    std::uint64_t seed = 1;
    for (int poolSize = ssq::kSmallestPool; poolSize <= 12; ++poolSize) {
        for (const WheelPromise promise : ssq::kWheelPromises) {
            for (const int count : { 1, 3, 8, 20, 60 }) {
                const std::vector<PoolMask> bets = randomBets(poolSize, count, seed++);
                (wheelsupport::plainCheck(poolSize, bets, promise).kept ? kept : broken)++;
                QTest::addRow("%d reds %s %d bets", poolSize, qPrintable(ssq::promiseCode(promise)), count)
                    << poolSize << bets << promise;
            }
        }
    }
    // The table must hold both kinds, or it proves half the proof.
    QVERIFY2(kept >= 50 && broken >= 50, qPrintable(u"%1 kept, %2 broken"_s.arg(kept).arg(broken)));
}

void TestWheelProof::proof_agreesWithThePlainCheck()
{
    QFETCH(int, poolSize);
    QFETCH(std::vector<PoolMask>, bets);
    QFETCH(WheelPromise, promise);
    const wheelsupport::PlainCheck plain = wheelsupport::plainCheck(poolSize, bets, promise);
    const ssq::WheelProof proof = ssq::proveWheel(poolSize, bets, promise);
    QVERIFY(proof.problem.isEmpty());
    QCOMPARE(proof.kept, plain.kept);
    QCOMPARE(proof.casesChecked, plain.cases);
    QCOMPARE(proof.brokenBy, plain.brokenBy);
}

// Every 6-subset of the pool holds all six of any six drawn in it: the full
// 复式 keeps every promise, after C(v, m) cases.
void TestWheelProof::fullMultiple_keepsEveryPromise()
{
    for (const int poolSize : { 7, 13, 20 }) {
        const std::vector<PoolMask> full = ssq::subsetsOfPool(poolSize, 6);
        for (const WheelPromise promise : ssq::kWheelPromises) {
            const ssq::WheelProof proof = ssq::proveWheel(poolSize, full, promise);
            QVERIFY(proof.kept);
            QCOMPARE(proof.casesChecked, qint64(ssq::subsetsOfPool(poolSize, promise.m).size()));
            QCOMPARE(proof.brokenBy, PoolMask(0));
        }
    }
    QCOMPARE(ssq::proveWheel(20, ssq::subsetsOfPool(20, 6), { 6, 5 }).casesChecked, qint64(38760));
}

// Six drawn from a pool of v and one bet of six share at least 12 − v: one bet
// keeps 中6保t exactly for v ≤ 12 − t. Where it breaks, the first m-subset
// that breaks it is the lowest one that shares least with the bet.
void TestWheelProof::oneBet_keepsAPromiseExactlyWhenTheOverlapIsForced()
{
    const std::vector<PoolMask> firstSix { placesMask({ 0, 1, 2, 3, 4, 5 }) };
    for (int poolSize = ssq::kSmallestPool; poolSize <= 12; ++poolSize) {
        for (const int t : { 3, 4, 5 }) {
            const ssq::WheelProof proof = ssq::proveWheel(poolSize, firstSix, { 6, t });
            QCOMPARE(proof.kept, poolSize <= 12 - t);
        }
    }
    // Pool of 8, 中6保5: the lowest six drawn that hold only 4 of 0..5 are
    // 0, 1, 2, 3 and the two places above the bet.
    const ssq::WheelProof proof = ssq::proveWheel(8, firstSix, { 6, 5 });
    QCOMPARE(proof.brokenBy, placesMask({ 0, 1, 2, 3, 6, 7 }));
}

void TestWheelProof::betsThatAreNoWheel_areRefused_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<std::vector<PoolMask>>("bets");
    QTest::addColumn<WheelPromise>("promise");

    const PoolMask six = placesMask({ 0, 1, 2, 3, 4, 5 });
    QTest::newRow("five places") << 10 << std::vector<PoolMask> { six, placesMask({ 0, 1, 2, 3, 4 }) }
                                 << WheelPromise { 6, 5 };
    QTest::newRow("seven places") << 10 << std::vector<PoolMask> { placesMask({ 0, 1, 2, 3, 4, 5, 6 }) }
                                  << WheelPromise { 6, 5 };
    QTest::newRow("outside the pool")
        << 10 << std::vector<PoolMask> { placesMask({ 0, 1, 2, 3, 4, 10 }) } << WheelPromise { 5, 5 };
    QTest::newRow("pool of 6") << 6 << std::vector<PoolMask> { six } << WheelPromise { 6, 5 };
    QTest::newRow("pool of 21") << 21 << std::vector<PoolMask> { six } << WheelPromise { 6, 5 };
    QTest::newRow("no such promise") << 10 << std::vector<PoolMask> { six } << WheelPromise { 6, 2 };
}

void TestWheelProof::betsThatAreNoWheel_areRefused()
{
    QFETCH(int, poolSize);
    QFETCH(std::vector<PoolMask>, bets);
    QFETCH(WheelPromise, promise);
    const ssq::WheelProof proof = ssq::proveWheel(poolSize, bets, promise);
    QVERIFY(!proof.problem.isEmpty());
    QVERIFY(!proof.kept);
    QCOMPARE(proof.casesChecked, qint64(0));
    QCOMPARE(ssq::wheelProblem(poolSize, bets, promise), proof.problem);
}

QTEST_GUILESS_MAIN(TestWheelProof)
#include "tst_wheelproof.moc"

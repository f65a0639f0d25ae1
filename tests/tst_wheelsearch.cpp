// The wheel search: every wheel it hands back keeps its promise (by the
// plain check as well as by the proof), is no smaller than the lower bound
// and no larger than the greedy wheel; it reaches the known sizes of the
// small pools; the same seed gives the same wheel; a cancelled search hands
// back what it had, and the reports follow the search.
#include "wheel/wheelsearch.h"

#include "tst_wheel_support.h"
#include "wheel/greedywheel.h"

#include <cstddef>
#include <QTest>

using namespace Qt::StringLiterals;
using ssq::PoolMask;
using ssq::WheelPromise;

Q_DECLARE_METATYPE(ssq::WheelPromise)

namespace {

// A search bounded by steps alone, so that the test does not depend on the
// machine's speed.
ssq::WheelSearchOptions stepsOnly(int poolSize, WheelPromise promise, qint64 steps, std::uint64_t seed = 1)
{
    ssq::WheelSearchOptions options;
    options.poolSize = poolSize;
    options.promise = promise;
    options.seed = seed;
    options.timeLimitMs = 0;
    options.moveLimit = steps;
    return options;
}

} // namespace

class TestWheelSearch : public QObject {
    Q_OBJECT

private slots:
    void everyWheelFound_keepsItsPromise_data();
    void everyWheelFound_keepsItsPromise();
    void knownSizes_areReached_data();
    void knownSizes_areReached();
    void sameSeed_sameWheel();
    void cancelled_handsBackTheWheelItHad();
    void reports_followTheSearch();
    void startingWheel_isNeverLostForAWorseOne();
    void noWheel_forAPoolOrPromiseNotMadeFor();
};

void TestWheelSearch::everyWheelFound_keepsItsPromise_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<WheelPromise>("promise");
    QTest::addColumn<std::uint64_t>("seed");
    for (int poolSize = ssq::kSmallestPool; poolSize <= 12; ++poolSize) {
        for (const WheelPromise promise : ssq::kWheelPromises) {
            const std::uint64_t seed = std::uint64_t(poolSize * 10 + promise.m);
            QTest::addRow("%d reds %s", poolSize, qPrintable(ssq::promiseCode(promise)))
                << poolSize << promise << seed;
        }
    }
}

void TestWheelSearch::everyWheelFound_keepsItsPromise()
{
    QFETCH(int, poolSize);
    QFETCH(WheelPromise, promise);
    QFETCH(std::uint64_t, seed);
    const std::atomic<bool> cancel { false };
    const ssq::WheelSearchResult result = ssq::searchWheel(stepsOnly(poolSize, promise, 3000, seed), cancel);
    QVERIFY(!result.bets.empty());
    QVERIFY(wheelsupport::betsInPool(poolSize, result.bets));
    QVERIFY(wheelsupport::plainCheck(poolSize, result.bets, promise).kept);
    QVERIFY(result.proof.kept);
    QVERIFY(std::is_sorted(result.bets.begin(), result.bets.end()));
    QVERIFY(std::adjacent_find(result.bets.begin(), result.bets.end()) == result.bets.end());
    QVERIFY(int(result.bets.size()) >= result.lowerBound);
    QVERIFY(int(result.bets.size()) <= result.greedySize);
    QCOMPARE(result.smallestPossible, int(result.bets.size()) == result.lowerBound);
    // The greedy wheel, the search's start, keeps it too.
    QVERIFY(wheelsupport::plainCheck(poolSize, ssq::greedyWheel(poolSize, promise, seed), promise).kept);
}

void TestWheelSearch::knownSizes_areReached_data()
{
    QTest::addColumn<int>("poolSize");
    QTest::addColumn<WheelPromise>("promise");
    QTest::addColumn<int>("size");

    QTest::newRow("C(10,6,5)") << 10 << WheelPromise { 5, 5 } << 50;
    QTest::newRow("中6保5 on 10") << 10 << WheelPromise { 6, 5 } << 14;
    QTest::newRow("C(12,6,4)") << 12 << WheelPromise { 4, 4 } << 41;
    // Six 6-subsets of 7 and no fewer (the Schönheim bound).
    QTest::newRow("C(7,6,5)") << 7 << WheelPromise { 5, 5 } << 6;
    // Up to 12 − t reds one bet is the wheel.
    QTest::newRow("中6保3 on 9") << 9 << WheelPromise { 6, 3 } << 1;
}

void TestWheelSearch::knownSizes_areReached()
{
    QFETCH(int, poolSize);
    QFETCH(WheelPromise, promise);
    QFETCH(int, size);
    const std::atomic<bool> cancel { false };
    const ssq::WheelSearchResult result = ssq::searchWheel(stepsOnly(poolSize, promise, 200'000), cancel);
    QVERIFY(result.proof.kept);
    QVERIFY2(int(result.bets.size()) <= size,
        qPrintable(u"%1 bets, %2 known"_s.arg(result.bets.size()).arg(size)));
}

void TestWheelSearch::sameSeed_sameWheel()
{
    const std::atomic<bool> cancel { false };
    const ssq::WheelSearchOptions options = stepsOnly(11, { 5, 4 }, 20'000, 7);
    const ssq::WheelSearchResult first = ssq::searchWheel(options, cancel);
    const ssq::WheelSearchResult again = ssq::searchWheel(options, cancel);
    QCOMPARE(again.bets, first.bets);
    QCOMPARE(again.moves, first.moves);
}

void TestWheelSearch::cancelled_handsBackTheWheelItHad()
{
    std::atomic<bool> cancel { false };
    int reports = 0;
    // Cancelled at its first report, from the search's own thread, as a
    // window's 停止 would be seen there.
    const ssq::WheelSearchResult result
        = ssq::searchWheel(stepsOnly(14, { 5, 5 }, 0), cancel, [&](const ssq::WheelSearchProgress &) {
              ++reports;
              cancel = true;
          });
    QVERIFY(result.cancelled);
    QVERIFY(reports >= 1);
    QVERIFY(!result.bets.empty());
    QVERIFY(result.proof.kept);
    QVERIFY(int(result.bets.size()) <= result.greedySize);
}

void TestWheelSearch::reports_followTheSearch()
{
    const std::atomic<bool> cancel { false };
    std::vector<ssq::WheelSearchProgress> reports;
    const ssq::WheelSearchResult result = ssq::searchWheel(stepsOnly(10, { 5, 5 }, 50'000), cancel,
        [&](const ssq::WheelSearchProgress &progress) { reports.push_back(progress); });
    QVERIFY(!reports.empty());
    QCOMPARE(reports.front().bestSize, result.greedySize);
    QCOMPARE(reports.back().bestSize, int(result.bets.size()));
    for (size_t i = 1; i < reports.size(); ++i) {
        QVERIFY(reports[i].bestSize <= reports[i - 1].bestSize);
        QVERIFY(reports[i].elapsedMs >= reports[i - 1].elapsedMs);
        QVERIFY(reports[i].moves >= reports[i - 1].moves);
        QCOMPARE(reports[i].lowerBound, result.lowerBound);
    }
}

// A wheel given to start from that is smaller than anything the search finds
// in its few steps comes back as it was; a start that is no wheel is
// ignored.
void TestWheelSearch::startingWheel_isNeverLostForAWorseOne()
{
    const std::atomic<bool> cancel { false };
    ssq::WheelSearchOptions good = stepsOnly(10, { 5, 5 }, 200'000);
    const std::vector<PoolMask> small = ssq::searchWheel(good, cancel).bets;

    ssq::WheelSearchOptions options = stepsOnly(10, { 5, 5 }, 1);
    options.start = small;
    const ssq::WheelSearchResult result = ssq::searchWheel(options, cancel);
    QCOMPARE(result.bets, small);

    options.start = { small.begin(), small.begin() + 10 };
    const ssq::WheelSearchResult ignored = ssq::searchWheel(options, cancel);
    QVERIFY(ignored.proof.kept);
    QVERIFY(ignored.bets.size() > small.size());
}

void TestWheelSearch::noWheel_forAPoolOrPromiseNotMadeFor()
{
    const std::atomic<bool> cancel { false };
    for (const auto &[poolSize, promise] : { std::pair { 21, WheelPromise { 6, 5 } },
             std::pair { 6, WheelPromise { 5, 5 } }, std::pair { 10, WheelPromise { 6, 2 } } }) {
        const ssq::WheelSearchResult result = ssq::searchWheel(stepsOnly(poolSize, promise, 100), cancel);
        QVERIFY(result.bets.empty());
        QVERIFY(!result.proof.problem.isEmpty());
        QVERIFY(!result.proof.kept);
    }
}

QTEST_GUILESS_MAIN(TestWheelSearch)
#include "tst_wheelsearch.moc"

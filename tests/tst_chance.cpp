// The tests of chance: the chi-square law from the library, the corrected
// red statistic, the plain sentences, the omission and repeat laws.
#include "trend/chance.h"


#include "realhistory.h"
#include "tst_trend_support.h"

#include <QRandomGenerator>
#include <QTest>

#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Fair draws from a seeded source.
ssq::TrendTable simulatedHistory(QRandomGenerator &random, int draws)
{
    std::vector<ssq::TrendDraw> list;
    for (int d = 0; d < draws; ++d) {
        ssq::BetNumbers n;
        while (ssq::redCount(n.reds) < 6)
            n.reds |= ssq::redBit(int(random.bounded(1, 34)));
        n.blue = int(random.bounded(1, 17));
        list.push_back({ QString::number(d), n });
    }
    return ssq::trendTable(std::move(list));
}

// Every draw takes its reds from 01 to 12 and its blue from 01 to 04.
ssq::TrendTable skewedHistory(QRandomGenerator &random, int draws)
{
    std::vector<ssq::TrendDraw> list;
    for (int d = 0; d < draws; ++d) {
        ssq::BetNumbers n;
        while (ssq::redCount(n.reds) < 6)
            n.reds |= ssq::redBit(int(random.bounded(1, 13)));
        n.blue = int(random.bounded(1, 5));
        list.push_back({ QString::number(d), n });
    }
    return ssq::trendTable(std::move(list));
}

} // namespace

class TestChance : public QObject {
    Q_OBJECT

private slots:
    void chiSquareUpperTail_matchesTable_data();
    void chiSquareUpperTail_matchesTable();
    void statistics_fairHistories_haveTheirDegreesOfFreedomAsMean();
    void skewedHistory_givesASmallP();
    void sentence_data();
    void sentence();
    void repeatLaw_isHypergeometric();
    void repeatsAndOmissions_paperHistory();
    void omissionLaw_realHistory_countsEveryStretch();
};

void TestChance::chiSquareUpperTail_matchesTable_data()
{
    QTest::addColumn<double>("statistic");
    QTest::addColumn<int>("degreesOfFreedom");
    QTest::addColumn<double>("p");

    // Critical values of the chi-square law, as printed in statistics tables.
    QTest::newRow("df 1, 5%") << 3.841 << 1 << 0.05;
    QTest::newRow("df 1, 1%") << 6.635 << 1 << 0.01;
    QTest::newRow("df 10, 5%") << 18.307 << 10 << 0.05;
    QTest::newRow("df 10, 1%") << 23.209 << 10 << 0.01;
    QTest::newRow("df 15, 5%") << 24.996 << 15 << 0.05;
    QTest::newRow("df 15, 50%") << 14.339 << 15 << 0.50;
    QTest::newRow("df 30, 0.1%") << 59.703 << 30 << 0.001;
    QTest::newRow("df 32, 5%") << 46.194 << 32 << 0.05;
    QTest::newRow("df 32, 1%") << 53.486 << 32 << 0.01;
    QTest::newRow("df 32, 90%") << 22.271 << 32 << 0.90;
}

void TestChance::chiSquareUpperTail_matchesTable()
{
    QFETCH(double, statistic);
    QFETCH(int, degreesOfFreedom);
    QFETCH(double, p);
    const double got = ssq::chiSquareUpperTail(statistic, degreesOfFreedom);
    QVERIFY2(std::abs(got - p) < p * 0.002, qPrintable(u"p = %1, table %2"_s.arg(got).arg(p)));
}

void TestChance::statistics_fairHistories_haveTheirDegreesOfFreedomAsMean()
{
    QRandomGenerator random(20260814);
    constexpr int kHistories = 400;
    double red = 0;
    double blue = 0;
    int redBelowFivePercent = 0;
    for (int h = 0; h < kHistories; ++h) {
        const ssq::TrendTable table = simulatedHistory(random, 150);
        const ssq::ChiSquareTest r = ssq::redEqualChances(table, 0, table.size());
        QCOMPARE(r.degreesOfFreedom, 32);
        red += r.statistic;
        redBelowFivePercent += r.p < 0.05;
        blue += ssq::blueEqualChances(table, 0, table.size()).statistic;
    }
    red /= kHistories;
    blue /= kHistories;
    // The statistic spreads by about 8 around 32: the mean of 400 by about
    // 0.4. Left uncorrected it would sit near 27.
    QVERIFY2(std::abs(red - 32) < 1.5, qPrintable(u"red mean %1"_s.arg(red)));
    QVERIFY2(std::abs(blue - 15) < 1.0, qPrintable(u"blue mean %1"_s.arg(blue)));
    // And fair draws fall below 5% about one time in twenty.
    QVERIFY2(redBelowFivePercent >= 8 && redBelowFivePercent <= 36, qPrintable(QString::number(redBelowFivePercent)));
}

void TestChance::skewedHistory_givesASmallP()
{
    QRandomGenerator random(7);
    const ssq::TrendTable table = skewedHistory(random, 200);
    QVERIFY(ssq::redEqualChances(table, 0, table.size()).p < 1e-6);
    QVERIFY(ssq::blueEqualChances(table, 0, table.size()).p < 1e-6);
    // The newest 30 alone still show it.
    const ssq::ChanceReport newest = ssq::chanceReport(table, 30);
    QCOMPARE(newest.draws, 30);
    QCOMPARE(newest.red.draws, 30);
    QVERIFY(newest.red.p < 0.001);
}

void TestChance::sentence_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<QString>("text");

    QTest::newRow("consistent") << 0.43 << u"与完全随机一致（p = 0.43）"_s;
    QTest::newRow("just at the level") << 0.05 << u"与完全随机一致（p = 0.05）"_s;
    QTest::newRow("departure") << 0.003 << u"偏离随机（p = 0.003），但检验了 4 次时出现一次不足为奇"_s;
    QTest::newRow("below 0.001") << 0.00002 << u"偏离随机（p < 0.001），但检验了 4 次时出现一次不足为奇"_s;
    QTest::newRow("just below the level") << 0.049 << u"偏离随机（p = 0.049），但检验了 4 次时出现一次不足为奇"_s;
}

void TestChance::sentence()
{
    QFETCH(double, p);
    QTEST(ssq::chanceSentence(p, 4), "text");
}

void TestChance::repeatLaw_isHypergeometric()
{
    const std::array<double, 4> law = ssq::repeatLaw();
    const double shares[] = { 0.267, 0.437, 0.238, 0.058 };
    for (int k = 0; k < 4; ++k)
        QVERIFY2(std::abs(law[k] - shares[k]) < 0.0005, qPrintable(u"%1 repeats: %2"_s.arg(k).arg(law[k])));
    QVERIFY(std::abs(std::accumulate(law.begin(), law.end(), 0.0) - 1) < 1e-12);
}

void TestChance::repeatsAndOmissions_paperHistory()
{
    const ssq::TrendTable table = ssq::trendTable(trendtest::paperHistory());
    // Repeats of draws 1 to 4: 2, 0, 1, 2.
    const ssq::RepeatCounts all = ssq::repeatCounts(table, 0, 5);
    QCOMPARE(all.draws, 4);
    QCOMPARE(all.observed, (std::array<int, 4> { 1, 1, 2, 0 }));
    // The first draw of a stretch counts against the one before it.
    const ssq::RepeatCounts last = ssq::repeatCounts(table, 3, 2);
    QCOMPARE(last.draws, 2);
    QCOMPARE(last.observed, (std::array<int, 4> { 0, 1, 1, 0 }));

    // Blue: 01 comes at draws 0, 2 and 4 (two stretches of 1); 02 and 16 once.
    const ssq::OmissionLaw blue = ssq::blueOmissionLaw(table, 0, 5);
    QCOMPARE(blue.stretches, 2);
    QCOMPARE(blue.observed.front(), 2);
    // Red 01 (draws 0, 1, 3, 4): 0, 1, 0; 02 (0, 2, 3, 4): 1, 0, 0;
    // 03 (0, 2, 4): 1, 1; 04 (2, 4): 1; 05 (1, 4): 2; 20 (0, 1): 0; 33 (0, 2): 1.
    const ssq::OmissionLaw red = ssq::redOmissionLaw(table, 0, 5);
    QCOMPARE(red.stretches, 12);
    QCOMPARE(red.observed.at(0), 5);
    QCOMPARE(red.observed.at(1), 6);
    QCOMPARE(red.observed.at(2), 1);
    // Only the stretches that end in the last draw.
    QCOMPARE(ssq::redOmissionLaw(table, 4, 1).stretches, 5);
}

void TestChance::omissionLaw_realHistory_countsEveryStretch()
{
    SSQ_REQUIRE_REAL_HISTORY();
    const ssq::TrendTable table = ssq::trendTable(trendtest::realHistoryLines());
    for (int shown : { 30, table.size() }) {
        const ssq::ChanceReport report = ssq::chanceReport(table, shown);
        // Hits in the stretch, less the numbers whose first hit ever falls in it.
        int stretches = 0;
        for (int slot = 0; slot < ssq::redSlot(34); ++slot) {
            bool seen = false;
            for (int d = 0; d < table.size(); ++d) {
                if (!table.holds(d, slot))
                    continue;
                stretches += seen && d >= table.size() - shown;
                seen = true;
            }
        }
        QCOMPARE(report.redOmission.stretches, stretches);
        QCOMPARE(std::accumulate(report.redOmission.observed.begin(), report.redOmission.observed.end(), 0),
            stretches);
        const double expected
            = std::accumulate(report.redOmission.expected.begin(), report.redOmission.expected.end(), 0.0);
        QVERIFY(std::abs(expected - stretches) < 1e-6 * stretches);
        QCOMPARE(report.repeats.draws, shown == table.size() ? shown - 1 : shown);
    }
}

QTEST_GUILESS_MAIN(TestChance)
#include "tst_chance.moc"

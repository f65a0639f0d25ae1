// The 冷热分布 chart's data: the counts, groups and thresholds of the
// generator's groups, and the newest blue numbers.
#include "picker/frequencychart.h"

#include "realhistory.h"
#include "tst_picker_support.h"

#include <QTest>

using namespace Qt::StringLiterals;
using pickertest::tableWithCounts;

Q_DECLARE_METATYPE(ssq::Heat)

namespace {

// The first six hold 16 twice, so a chart that dropped repeats would show up; 09 and 12 lie beyond
// the six newest.
const QStringList kBlues = { u"04"_s, u"16"_s, u"01"_s, u"16"_s, u"11"_s, u"05"_s, u"09"_s, u"12"_s };

// Thirty rows of blue texts: kBlues, then the same again.
QStringList blueRows(int rows)
{
    QStringList blues;
    while (blues.size() < rows)
        blues.append(kBlues.at(blues.size() % kBlues.size()));
    return blues;
}

// Checks the chart of a table against make_groups on the same table and
// against counts made here, row by row.
void verifyChartOfTable(const QStringList &reds, const QStringList &blues)
{
    const ssq::FrequencyChart chart = ssq::frequencyChart(reds, blues);
    const ssq::Groups groups = ssq::make_groups(reds);

    int highest = 0;
    for (const ssq::RedFrequency &red : chart.reds)
        highest = std::max(highest, red.count);
    QCOMPARE(chart.highestCount, highest);
    // c is a third of the highest count, rounded to the nearest integer without floating point: 8
    // gives 80 / 3 = 26, then 31 / 10 = 3; 7 gives 23, then 28 / 10 = 2.
    QCOMPARE(chart.c, (highest * 10 / 3 + 5) / 10);

    for (int number = 1; number <= 33; ++number) {
        const ssq::RedFrequency &red = chart.reds.at(number - 1);
        const QString text = ssq::numberText(number);
        QCOMPARE(red.number, number);

        // Rows from 30 on are left out, and a row adds at most one to the count.
        int count = 0;
        for (int row = 0; row < std::min<int>(30, reds.size()); ++row)
            count += reds.at(row).contains(text) ? 1 : 0;
        QCOMPARE(red.count, count);

        const bool hot = groups.hot.contains(text);
        const bool warm = groups.warm.contains(text);
        const bool cold = groups.cold.contains(text);
        // A topped-up number stays in its warm or cold group while it is also hot, so hot may
        // overlap either; warm and cold may not overlap each other.
        QVERIFY2((hot || warm || cold) && !(warm && cold), qPrintable(text));
        // Hot has to be asked first, since a topped-up number would otherwise come out as warm or
        // cold.
        const ssq::Heat heat = hot ? ssq::Heat::Hot : warm ? ssq::Heat::Warm : ssq::Heat::Cold;
        QCOMPARE(red.heat, heat);
        // A topped-up number skips the hot check below and is held to the limits of the group it
        // came from.
        QCOMPARE(red.toppedUp, hot && (warm || cold));

        // The lines at c and 2c part the groups, the top-up aside.
        if (red.heat == ssq::Heat::Hot && !red.toppedUp)
            QVERIFY(red.count > 2 * chart.c);
        else if (warm)
            QVERIFY(red.count > chart.c && red.count <= 2 * chart.c);
        else
            QVERIFY(red.count <= chart.c);
    }
    QCOMPARE(chart.newestBlues, blues.mid(0, 6));
}

} // namespace

class TestPickerFrequencyChart : public QObject {
    Q_OBJECT

private slots:
    void chartEqualsGroups_data();
    void chartEqualsGroups();
    void chartEqualsGroups_realHistory();
    void summary_data();
    void summary();
};

void TestPickerFrequencyChart::chartEqualsGroups_data()
{
    QTest::addColumn<QStringList>("reds");

    // The highest count 9 makes c = 3: counts above 6 are hot (7 numbers), 4 to 6 warm (22), 3 and
    // less cold (4).
    QTest::newRow("worked example") << tableWithCounts(
        u"9: 05 17; 8: 11 22; 7: 02 16 26; 6: 04 08 13 20 24 28 32;"
        " 5: 01 07 09 10 14 18 23 27 30 31 33; 4: 03 15 21 25; 3: 06 12 19 29"_s);
    QTest::newRow("top-up from warm") << tableWithCounts(u"8: 17; 6: 05 31; 4: 01 02 03"_s);
    QTest::newRow("top-up of two warm, one cold at c") << tableWithCounts(u"2: 10 20; 1: 07"_s);
    QTest::newRow("empty table: all cold, top-up of 33 and 32") << QStringList(30);
    QStringList withOlderRows = tableWithCounts(u"3: 04 09; 2: 15; 1: 30"_s);
    // If they were counted, these 70 rows would lift the highest count from 3 to 70 and c from 1
    // to 23.
    for (int row = 30; row < 100; ++row)
        withOlderRows.append(u"06 12 19 29 31 33"_s);
    QTest::newRow("rows from 30 on do not count") << withOlderRows;
}

void TestPickerFrequencyChart::chartEqualsGroups()
{
    QFETCH(QStringList, reds);
    QVERIFY(reds.size() >= 30);
    verifyChartOfTable(reds, blueRows(int(reds.size())));
}

// Every table of 100 rows that the real history has held over its last 300
// draws.
void TestPickerFrequencyChart::chartEqualsGroups_realHistory()
{
    SSQ_REQUIRE_REAL_HISTORY();
    // 400 draws are enough for 300 windows of 100 rows: the last window covers rows 299 to 398.
    const std::optional<pickertest::RealHistory> history = pickertest::loadRealHistory(400);
    QVERIFY(history);
    QCOMPARE(history->reds.size(), 400);
    for (int newest = 0; newest < 300; ++newest) {
        verifyChartOfTable(history->reds.mid(newest, 100), history->blues.mid(newest, 100));
        // A failed check inside the helper returns from the helper alone, so the loop has to ask
        // for the failure itself, stop and name the table.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(u"table whose row 0 is history row %1 from the end"_s.arg(newest)));
    }
}

void TestPickerFrequencyChart::summary_data()
{
    QTest::addColumn<QStringList>("reds");
    QTest::addColumn<QStringList>("blues");
    QTest::addColumn<QStringList>("parts");

    // c = 1: 10 and 20 count 2, are warm and hot by the top-up; 07 counts 1.
    const QStringList smallReds = tableWithCounts(u"2: 10 20; 1: 07"_s);
    // Cold holds 31 of the 33 numbers, 07 first for its higher count and then 01 and 02; the
    // repeated 16 stays in the blues.
    QTest::newRow("top-up, blues of rows 0 to 5 in row order")
        << smallReds << blueRows(30)
        << QStringList { u"近30期红球出现次数"_s, u"热码 2 个：10（2次） 20（2次）"_s,
               u"冷码 31 个：07（1次） 01（0次） 02（0次）"_s, u"温码线 c = 1，热码线 2c = 2"_s,
               u"近6期蓝球：04 16 01 16 11 05。"_s };
    QTest::newRow("no warm group named when it is empty")
        << smallReds << blueRows(30) << QStringList { u"热码 2 个：10（2次） 20（2次）。冷码"_s };
    QTest::newRow("table not filled yet")
        << QStringList(30) << QStringList(30) << QStringList { u"开奖历史尚未载入"_s };
    // These row texts are not empty, so the history counts as loaded although no number is found
    // in it.
    QTest::newRow("rows without a red number: all cold, not empty")
        << QStringList(30, u"-- --"_s) << QStringList(30, u"--"_s)
        << QStringList { u"热码 2 个：32（0次） 33（0次）"_s, u"冷码 31 个：01（0次）"_s,
               u"近6期蓝球：-- -- -- -- -- --"_s };
}

void TestPickerFrequencyChart::summary()
{
    QFETCH(QStringList, reds);
    QFETCH(QStringList, blues);
    QFETCH(QStringList, parts);

    const QString summary = ssq::frequencyChartSummary(ssq::frequencyChart(reds, blues));
    // Each part is looked for on its own: the order within a part is checked, the order of the
    // parts is not.
    for (const QString &part : std::as_const(parts))
        QVERIFY2(summary.contains(part), qPrintable(summary));
}

QTEST_GUILESS_MAIN(TestPickerFrequencyChart)
#include "tst_picker_frequencychart.moc"

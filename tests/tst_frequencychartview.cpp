// The 冷热分布 chart as drawn: a bar per red number in its group's colour and
// as long as its count, the bar's tooltip, and the chart in words for a
// screen reader.
#include "picker/frequencychart.h"
#include "ui/pick/frequencychartview.h"

#include "tst_picker_support.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;
using ssq::FrequencyChartView;

namespace {

// c = 3: 17 is hot; 31 counts 6, is warm and hot by the top-up; 05 is warm,
// 01 to 03 too; the rest never occur.
ssq::FrequencyChart fixtureChart()
{
    const QStringList reds = pickertest::tableWithCounts(u"8: 17; 6: 05 31; 4: 01 02 03"_s);
    return ssq::frequencyChart(reds, QStringList(30, u"07"_s));
}

// The middle of a number's row, bar or not.
QPoint rowCentre(const FrequencyChartView &view, int number)
{
    QList<int> ys;
    for (int y = 0; y < view.height(); ++y) {
        if (view.numberAt(QPoint(60, y)) == number)
            ys.append(y);
    }
    return ys.isEmpty() ? QPoint() : QPoint(60, (ys.first() + ys.last()) / 2);
}

} // namespace

class TestFrequencyChartView : public QObject {
    Q_OBJECT

private slots:
    void bars_colouredByGroup_lengthByCount();
    void barTooltip_namesNumberGroupAndCount();
    void accessibleDescription_isTheSummary();
    void emptyChart_drawsNoBars();
};

void TestFrequencyChartView::bars_colouredByGroup_lengthByCount()
{
    FrequencyChartView view;
    view.resize(540, 824);
    const ssq::FrequencyChart chart = fixtureChart();
    QCOMPARE(chart.c, 3);
    view.setChart(chart);
    const QImage image = view.grab().toImage();

    const QRect hottest = view.barRect(17);
    QVERIFY(hottest.width() > 200);
    for (const ssq::RedFrequency &red : chart.reds) {
        const QRect bar = view.barRect(red.number);
        const QString number = ssq::numberText(red.number);
        if (red.count == 0) {
            QVERIFY2(bar.isEmpty(), qPrintable(number));
            continue;
        }
        // Lengths in proportion to the counts, to within a pixel; bars in
        // number order, top to bottom.
        QVERIFY2(std::abs(bar.width() - hottest.width() * red.count / 8) <= 1, qPrintable(number));
        QVERIFY2(view.numberAt(bar.topLeft()) == red.number, qPrintable(number));
        QVERIFY2(view.numberAt(bar.bottomRight()) == red.number, qPrintable(number));

        // Left of the c line; stripes cross a topped-up bar.
        const QColor atStart = image.pixelColor(bar.left() + 2, bar.center().y());
        const QColor colour = FrequencyChartView::heatColor(red.heat);
        if (red.toppedUp)
            QVERIFY2(image.pixelColor(bar.left() + 2, bar.top() + 1) != atStart
                    || image.pixelColor(bar.left() + 5, bar.center().y()) != atStart,
                qPrintable(number));
        else
            QCOMPARE(atStart.rgb(), colour.rgb());
    }
    QCOMPARE(chart.reds.at(30).heat, ssq::Heat::Hot);
    QVERIFY(chart.reds.at(30).toppedUp);
}

void TestFrequencyChartView::barTooltip_namesNumberGroupAndCount()
{
    FrequencyChartView view;
    view.resize(540, 824);
    view.setChart(fixtureChart());
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    const struct {
        int number;
        QString text;
    } cases[] = {
        { 17, u"17 · 热码 · 近30期出现 8 次"_s },
        { 31, u"31 · 热码 · 近30期出现 6 次（补入热码）"_s },
        { 5, u"05 · 温码 · 近30期出现 6 次"_s },
        { 20, u"20 · 冷码 · 近30期出现 0 次"_s },
    };
    for (const auto &test : cases) {
        const QPoint pos = rowCentre(view, test.number);
        QVERIFY(!pos.isNull());
        QHelpEvent help(QEvent::ToolTip, pos, view.mapToGlobal(pos));
        QApplication::sendEvent(&view, &help);
        QTRY_COMPARE(QToolTip::text(), test.text);
    }
}

void TestFrequencyChartView::accessibleDescription_isTheSummary()
{
    FrequencyChartView view;
    QCOMPARE(view.accessibleName(), u"冷热分布图"_s);
    QCOMPARE(view.accessibleDescription(), u"开奖历史尚未载入"_s);
    const ssq::FrequencyChart chart = fixtureChart();
    view.setChart(chart);
    QCOMPARE(view.accessibleDescription(), ssq::frequencyChartSummary(chart));
    QVERIFY(view.accessibleDescription().contains(u"热码 2 个：17（8次） 31（6次）"_s));
}

void TestFrequencyChartView::emptyChart_drawsNoBars()
{
    FrequencyChartView view;
    view.resize(540, 824);
    view.setChart(ssq::frequencyChart(QStringList(30), QStringList(30)));
    for (int number = 1; number <= 33; ++number)
        QVERIFY(view.barRect(number).isEmpty());
    QCOMPARE(view.numberAt(QPoint(270, 400)), 0);
}

QTEST_MAIN(TestFrequencyChartView)
#include "tst_frequencychartview.moc"

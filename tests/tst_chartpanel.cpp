// The 冷热分布 panel in the real window on the offscreen platform: how it
// opens and closes (the panel base's own tests cover the rest), that it is built only when first opened, that
// it shows the groups of what the table shows and follows each fill of the table, and what a screen reader
// reads of it.

#include "quietlinks.h"
#include "tst_picker_support.h"

#include "history/historyfile.h"
#include "picker/frequencychart.h"
#include "picker/groups.h"
#include "ui/frame/application.h"
#include "ui/pick/chartpanel.h"
#include "ui/pick/frequencychartview.h"
#include "ui/history/historypage.h"
#include "ui/frame/main.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using ssq::TQuenzo_Main;

namespace {

// History lines, oldest first, whose newest 30 draws give each red number the
// count that `counts` says; blues 01 to 16 in turn, the newest draw's first.
QStringList historyWithCounts(const QString &counts, int year)
{
    const QStringList tableReds = pickertest::tableWithCounts(counts);
    QStringList lines;
    for (int row = int(tableReds.size()) - 1; row >= 0; --row) {
        lines.append(u"%1%2:%1-01-01…%3+%4"_s.arg(year)
                         .arg(30 - row, 3, 10, QChar(u'0'))
                         .arg(tableReds.at(row))
                         .arg(row % 16 + 1, 2, 10, QChar(u'0')));
    }
    return lines;
}

// c = 3: 05 and 17 hot, 11 and 22 warm.
const QString kFirstCounts = u"9: 05 17; 5: 11 22; 2: 01 02 03"_s;
// c = 2: only 30 hot, topped up with 09 (of 08 and 09, the higher number).
const QString kSecondCounts = u"7: 30; 4: 08 09; 1: 12"_s;

QStringList texts(const ssq::NumberGroups::List &numbers)
{
    QStringList list;
    for (int number : numbers)
        list.append(ssq::numberText(number));
    return list;
}

// The chart's numbers of one group, in number order.
QStringList chartGroup(const ssq::FrequencyChart &chart, ssq::Heat heat)
{
    QStringList numbers;
    for (const ssq::RedFrequency &red : chart.reds) {
        if (red.heat == heat)
            numbers.append(ssq::numberText(red.number));
    }
    return numbers;
}

QStringList sorted(QStringList list)
{
    list.sort();
    list.removeDuplicates();
    return list;
}

} // namespace

class tst_chartpanel : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void ctrlH_opensThePanelBuiltOnlyThen();
    void command_isInThePickPageMenu();
    void chart_showsTheTablesGroups_andFollowsEachFill();
    void accessibleNames();

private:
    void fillTable(const QStringList &lines);
    ssq::ChartPanel *openWithCtrlH();
    QTabWidget *tabs() const { return m_window->findChild<QTabWidget *>(u"TabControl1"_s); }
    QTableWidget *table() const { return m_window->findChild<QTableWidget *>(u"StringGrid1"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TQuenzo_Main> m_window;
    int m_downloads = 0;
};

void tst_chartpanel::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    QVERIFY(QDir().mkpath(ssq::dataFolderPath()));
    m_downloads = 0;
    ssq::MainWindowLinks links = quietLinks();
    // A run ends at once with what ssq.dat holds; the poll then fills the table.
    links.startDownload = [this](const ssq::DownloadSettings &settings) {
        ++m_downloads;
        settings.finished->storeRelease(1);
        return true;
    };
    ssq::saveHistory(ssq::historyFilePath(), historyWithCounts(kFirstCounts, 2025), ssq::TextEncoding::Ansi);
    m_window = std::make_unique<TQuenzo_Main>(links);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QTRY_COMPARE(table()->item(0, ssq::HistoryPage::IssueColumn)->text(), u"25030"_s);
}

void tst_chartpanel::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

ssq::ChartPanel *tst_chartpanel::openWithCtrlH()
{
    QTest::keyClick(m_window.get(), Qt::Key_H, Qt::ControlModifier);
    return m_window->findChild<ssq::ChartPanel *>();
}

void tst_chartpanel::ctrlH_opensThePanelBuiltOnlyThen()
{
    QCOMPARE(m_window->findChild<ssq::ChartPanel *>(), nullptr);
    QCOMPARE(m_window->findChild<ssq::FrequencyChartView *>(), nullptr);

    ssq::ChartPanel *panel = openWithCtrlH();
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(m_window->openedPanel(), panel);
    QCOMPARE(panel->title(), u"冷热分布"_s);
    QCOMPARE(QRect(panel->mapTo(m_window.get(), QPoint(0, 0)), panel->size()), QRect(0, 50, 540, 874));
    ssq::FrequencyChartView *view = panel->chartView();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->width(), 540);

    // Closed and opened again: the same panel and chart, not a new build.
    QTest::keyClick(panel, Qt::Key_Escape);
    QVERIFY(!panel->isVisible());
    QCOMPARE(openWithCtrlH(), panel);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->chartView(), view);
    QCOMPARE(m_window->findChildren<ssq::ChartPanel *>().size(), 1);

    // 返回 closes it too, back to the pick page.
    QTest::mouseClick(panel->backButton(), Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    QCOMPARE(m_window->openedPanel(), nullptr);
    QCOMPARE(tabs()->currentIndex(), int(TQuenzo_Main::PickPage));
    QVERIFY(tabs()->currentWidget()->isEnabled());
}

void tst_chartpanel::command_isInThePickPageMenu()
{
    QWidget *pickPage = tabs()->widget(TQuenzo_Main::PickPage);
    QAction *command = nullptr;
    for (QAction *action : pickPage->actions()) {
        if (action->text() == u"冷热分布"_s)
            command = action;
    }
    QVERIFY(command);
    QCOMPARE(pickPage->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));
    command->trigger();
    QVERIFY(m_window->findChild<ssq::ChartPanel *>());
    QCOMPARE(m_window->openedPanel(), m_window->findChild<ssq::ChartPanel *>());
}

void tst_chartpanel::chart_showsTheTablesGroups_andFollowsEachFill()
{
    ssq::ChartPanel *panel = openWithCtrlH();
    QVERIFY(panel && panel->chartView());
    const ssq::FrequencyChartView *view = panel->chartView();

    const auto verifyShowsTable = [&](const QString &counts) {
        const QStringList reds = pickertest::tableWithCounts(counts);
        const ssq::NumberGroups groups = ssq::groupNumbers(reds);
        QCOMPARE(view->chart().c, groups.threshold);
        QCOMPARE(chartGroup(view->chart(), ssq::Heat::Hot), sorted(texts(groups.hot)));
        // A number the hot group was topped up with shows as hot only.
        QStringList warm = texts(groups.warm);
        for (const QString &hot : texts(groups.hot))
            warm.removeAll(hot);
        QCOMPARE(chartGroup(view->chart(), ssq::Heat::Warm), sorted(warm));
        for (int number = 1; number <= 33; ++number)
            QCOMPARE(view->chart().reds.at(number - 1).count, groups.counts[number]);
        // Rows 0 to 5 of the table: the blues of the six newest draws.
        QCOMPARE(view->chart().newestBlues,
            (QStringList { u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s }));
    };
    verifyShowsTable(kFirstCounts);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(chartGroup(view->chart(), ssq::Heat::Hot), (QStringList { u"05"_s, u"17"_s }));

    // A new run writes other draws; the poll refills the table, the open
    // chart follows.
    ssq::saveHistory(ssq::historyFilePath(), historyWithCounts(kSecondCounts, 2026), ssq::TextEncoding::Ansi);
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QCOMPARE(m_downloads, 2);
    QTRY_COMPARE(table()->item(0, ssq::HistoryPage::IssueColumn)->text(), u"26030"_s);
    QTRY_COMPARE(chartGroup(view->chart(), ssq::Heat::Hot), (QStringList { u"09"_s, u"30"_s }));
    verifyShowsTable(kSecondCounts);
    QVERIFY(view->chart().reds.at(8).toppedUp);

    // Closed, the chart still follows: a fill while it is shut shows when it
    // opens again.
    QTest::keyClick(panel, Qt::Key_Escape);
    ssq::saveHistory(ssq::historyFilePath(), historyWithCounts(kFirstCounts, 2027), ssq::TextEncoding::Ansi);
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QTRY_COMPARE(table()->item(0, ssq::HistoryPage::IssueColumn)->text(), u"27030"_s);
    QCOMPARE(openWithCtrlH(), panel);
    QTRY_COMPARE(chartGroup(view->chart(), ssq::Heat::Hot), (QStringList { u"05"_s, u"17"_s }));
}

void tst_chartpanel::accessibleNames()
{
    ssq::ChartPanel *panel = openWithCtrlH();
    QVERIFY(panel && panel->chartView());
    const struct {
        QObject *object;
        QString name;
        QString description;
    } cases[] = {
        { panel, u"冷热分布"_s, u"近30期红球的热码、温码和冷码，与近6期蓝球"_s },
        { panel->chartView(), u"冷热分布图"_s, ssq::frequencyChartSummary(panel->chartView()->chart()) },
        { panel->backButton(), u"返回"_s, u"关闭冷热分布，回到页面"_s },
    };
    for (const auto &test : cases) {
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(test.object);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), test.name);
        QCOMPARE(accessible->text(QAccessible::Description), test.description);
    }
    QVERIFY(ssq::frequencyChartSummary(panel->chartView()->chart())
                .contains(u"热码 2 个：05（9次） 17（9次）"_s));
}

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ssq::Application app(argc, argv);
    tst_chartpanel test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartpanel.moc"

// The next draw in the real window, on the offscreen platform, by a clock the
// test sets: the pick page's line and where it stands.

#include "quietlinks.h"

#include "draws/drawcalendar.h"
#include "history/historyfile.h"
#include "ui/frame/application.h"
#include "ui/frame/main.h"
#include "ui/widgets/controls.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>

using namespace Qt::StringLiterals;
using ssq::TQuenzo_Main;

namespace {

QDateTime china(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), ssq::calendar::chinaTimeZone());
}

// A history whose newest draw is `issue` on `date`, after a few older ones.
QStringList historyUpTo(int issue, const QDate &date)
{
    QStringList lines;
    for (int back = 3; back >= 0; --back) {
        lines.append(u"%1:%2…01 04 16 22 26 31+04"_s.arg(issue - back).arg(
            date.addDays(-3 * back).toString(Qt::ISODate)));
    }
    return lines;
}

void writeHistory(const QStringList &lines)
{
    QVERIFY(QDir().mkpath(ssq::dataFolderPath()));
    ssq::saveHistory(ssq::historyFilePath(), lines, ssq::TextEncoding::Ansi);
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : u"<no interface>"_s;
}

// How the line names the draw time on this computer: "（北京时间）" is added
// when its zone is not at UTC+8 then.
QString drawsAt(const QDateTime &moment)
{
    return QTimeZone::systemTimeZone().offsetFromUtc(moment) == 8 * 3600 ? u"21:15 开奖"_s
                                                                         : u"21:15（北京时间）开奖"_s;
}

} // namespace

class tst_nextdrawwindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void line_standsInTheStripAboveTheBalls();
    void line_showsTheNextDrawOnceTheHistoryArrives();
    void line_isReadAnewAtTheTurnOfEachMinute();

private:
    void makeWindow();
    void fillFromFile();
    QLabel *line() const { return m_window->findChild<QLabel *>(u"nextDrawLabel"_s); }
    QTimer *lineTimer() const { return m_window->findChild<QTimer *>(u"nextDrawTimer"_s); }
    QTimer *timer2() const { return m_window->findChild<QTimer *>(u"Timer2"_s); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TQuenzo_Main> m_window;
    RecordedLinks m_recorded;
    // The window's clock.
    QDateTime m_now;
};

void tst_nextdrawwindow::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir->path()));
    m_recorded = {};
    // Tuesday, 2 h 13 min before its sales close.
    m_now = china(2026, 12, 15, 17, 47);
}

void tst_nextdrawwindow::cleanup()
{
    m_window.reset();
    m_dir.reset();
}

void tst_nextdrawwindow::makeWindow()
{
    ssq::MainWindowLinks links = m_recorded.links();
    links.now = [this] { return m_now; };
    m_window = std::make_unique<TQuenzo_Main>(links);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// The start-up run ends, and the poll fills the table from the file.
void tst_nextdrawwindow::fillFromFile()
{
    QVERIFY(!m_recorded.starts.isEmpty());
    m_recorded.starts.constLast().finished->fetchAndAddOrdered(1);
    QTRY_VERIFY(!timer2()->isActive());
}

// In the strip between the top bar and the first ball, over the page's width,
// and no part of the page's layout: nothing moves for it.
void tst_nextdrawwindow::line_standsInTheStripAboveTheBalls()
{
    makeWindow();
    QLabel *label = line();
    QVERIFY(label);
    QTRY_VERIFY(label->isVisible());
    const auto inWindow = [this](const QWidget *w) { return QRect(w->mapTo(m_window.get(), QPoint(0, 0)), w->size()); };
    QCOMPARE(inWindow(label), QRect(0, 50, 540, 34));
    QWidget *page = label->parentWidget();
    QCOMPARE(page->objectName(), u"PickPage"_s);
    QCOMPARE(page->layout()->indexOf(label), -1);
    const QWidget *grid = m_window->findChild<QWidget *>(u"GridLayout1"_s);
    QVERIFY(!inWindow(label).intersects(inWindow(grid)));
    for (int i = 1; i <= 7; ++i) {
        const QWidget *ball = m_window->findChild<QWidget *>(u"Button%1"_s.arg(i));
        QVERIFY(!inWindow(label).intersects(inWindow(ball)));
    }
    // It takes no keys, and the page's context menu still opens over it.
    QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    QCOMPARE(label->contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);

    auto *tabs = m_window->findChild<QTabWidget *>(u"TabControl1"_s);
    tabs->setCurrentIndex(TQuenzo_Main::HistoryPage);
    QTRY_VERIFY(!label->isVisible());
}

void tst_nextdrawwindow::line_showsTheNextDrawOnceTheHistoryArrives()
{
    // Sunday's draw, 2026145, is the newest held.
    writeHistory(historyUpTo(2026145, QDate(2026, 12, 13)));
    makeWindow();
    // Before the history is read, the draw has no issue yet.
    const QString before = u"周二 "_s + drawsAt(m_now) + u" · 距停售 2 小时 13 分"_s;
    QCOMPARE(line()->text(), before);
    QCOMPARE(accessibleName(line()), before);

    fillFromFile();
    const QString after = u"2026146 期 · "_s + before;
    QCOMPARE(line()->text(), after);
    QCOMPARE(accessibleName(line()), after);
}

// A single shot armed for just past the next minute of the window's clock;
// each tick reads the clock again, so that a computer back from sleep shows
// the right line at its first tick.
void tst_nextdrawwindow::line_isReadAnewAtTheTurnOfEachMinute()
{
    m_now = china(2026, 12, 15, 17, 47, 30);
    writeHistory(historyUpTo(2026145, QDate(2026, 12, 13)));
    makeWindow();
    fillFromFile();
    QTimer *timer = lineTimer();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    QCOMPARE(timer->interval(), 30'000 + 50);

    // Hours later, as after a sleep: the next tick tells the new moment.
    m_now = china(2026, 12, 15, 20, 5);
    timer->start(0);
    QTRY_COMPARE(line()->text(),
        u"2026146 期 · "_s + (drawsAt(m_now).contains(u"北京"_s) ? u"周二 "_s : u"今晚 "_s) + drawsAt(m_now)
            + u" · 已停售"_s);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 60'000 + 50);
}

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    ssq::Application app(argc, argv);
    tst_nextdrawwindow test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_nextdrawwindow.moc"

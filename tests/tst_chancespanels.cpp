// A ticket's chances where the user meets them, on the offscreen platform: a
// line under the ticket entry as the ticket is typed, with every tier in its
// tooltip, and the tooltip of a kept ticket's detail in 我的号码; and what a
// screen reader says of both.
#include "tst_bets_support.h"
#include "ui/bets/mynumberspanel.h"
#include "ui/bets/ticketentrypanel.h"

#include "bets/ticketchances.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using betsupport::ticketOf;

namespace {

// The panels lie over the window's page area: its size on a 540 × 960 screen.
constexpr QSize kPageArea(540, 874);

QString spokenName(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : u"<not accessible>"_s;
}

QString spokenDescription(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Description) : u"<not accessible>"_s;
}

// Where every widget of the panel but `except` lies.
QList<QRect> placesOf(QWidget *panel, QWidget *except)
{
    QList<QRect> places;
    for (QWidget *child : panel->findChildren<QWidget *>()) {
        if (child != except)
            places.append(QRect(child->mapTo(panel, QPoint(0, 0)), child->size()));
    }
    return places;
}

} // namespace

class TestChancesPanels : public QObject {
    Q_OBJECT

private slots:
    void entry_showsTheTicketsChancesAsItIsTyped_data();
    void entry_showsTheTicketsChancesAsItIsTyped();
    void entry_chancesLine_movesNothing();
    void myNumbers_ticketDetail_tellsItsChances();
};

void TestChancesPanels::entry_showsTheTicketsChancesAsItIsTyped_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("givenIssue"); // 期号 chosen, and left empty
    QTest::addColumn<QString>("line"); // empty: no line

    QTest::newRow("复式 8+1") << u"06,09,10,16,24,29,30,31-12"_s << false
                              << u"一等奖 1/632,896 · 任一奖 1/12.3"_s;
    QTest::newRow("单式") << u"01 04 16 22 26 31+04"_s << false << u"一等奖 1/17,721,088 · 任一奖 1/14.9"_s;
    QTest::newRow("胆拖") << u"01 18|20 21 25 31 33+02"_s << false << u"一等奖 1/3,544,218 · 任一奖 1/13.8"_s;
    // The chances are the numbers': an issue still to be typed leaves them.
    QTest::newRow("issue missing") << u"01 04 16 22 26 31+04"_s << true
                                   << u"一等奖 1/17,721,088 · 任一奖 1/14.9"_s;
    QTest::newRow("six 胆") << u"01 02 03 04 05 06|07 08+01"_s << false << QString();
    QTest::newRow("five reds") << u"01 04 16 22 26+04"_s << false << QString();
    QTest::newRow("nothing typed") << QString() << false << QString();
}

void TestChancesPanels::entry_showsTheTicketsChancesAsItIsTyped()
{
    QFETCH(QString, code);
    QFETCH(bool, givenIssue);
    QFETCH(QString, line);

    ssq::TicketEntryPanel panel;
    panel.resize(kPageArea);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.givenIssueButton()->setChecked(givenIssue);
    panel.codeEdit()->setFocus();
    QTest::keyClicks(panel.codeEdit(), code);

    QLabel *chances = panel.chancesLabel();
    QCOMPARE(chances->objectName(), u"TicketChances"_s);
    QCOMPARE(chances->isVisible(), !line.isEmpty());
    QCOMPARE(chances->text(), line);
    if (line.isEmpty()) {
        QCOMPARE(chances->toolTip(), QString());
        return;
    }
    const QString detail = ssq::chancesDetail(ssq::ticketChances(ticketOf(code)));
    QCOMPARE(chances->toolTip(), detail);
    QVERIFY2(detail.contains(u"\n一等奖 "_s + line.section(u' ', 1, 1) + u'\n'), qPrintable(detail));
    QVERIFY2(detail.contains(u"\n任一奖 "_s + line.section(u' ', -1) + u'\n'), qPrintable(detail));
    // A screen reader says what the line is, then every tier.
    QCOMPARE(spokenName(chances), u"中奖机会："_s + line);
    QCOMPARE(spokenDescription(chances), detail);
}

// The line takes room the stretch under 记下 gave up: shown or not, every
// other widget of the panel stays where it was.
void TestChancesPanels::entry_chancesLine_movesNothing()
{
    ssq::TicketEntryPanel panel;
    panel.resize(kPageArea);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    panel.codeEdit()->setFocus();
    QTest::keyClicks(panel.codeEdit(), u"06,09,10,16,24,29,30,31-12"_s);
    QLabel *chances = panel.chancesLabel();
    QVERIFY(chances->isVisible());
    QVERIFY(chances->geometry().top() >= panel.keepButton()->geometry().bottom());
    const QList<QRect> withLine = placesOf(&panel, chances);

    chances->hide();
    QCoreApplication::sendPostedEvents(); // the layout's pending request
    panel.layout()->activate();
    QCOMPARE(placesOf(&panel, chances), withLine);
}

void TestChancesPanels::myNumbers_ticketDetail_tellsItsChances()
{
    ssq::MyNumbersPanel panel;
    panel.resize(kPageArea);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto *detail = panel.findChild<QLabel *>(u"BacktestBet"_s);
    QVERIFY(detail);
    QCOMPARE(detail->toolTip(), QString());

    const ssq::Ticket ticket = ticketOf(u"01 04 05 16 22 26 30 32+04"_s);
    const QString chances = ssq::chancesDetail(ssq::ticketChances(ticket));
    QVERIFY(chances.contains(u"\n一等奖 1/632,896\n"_s));
    ssq::TicketBacktest backtest;
    backtest.drawCount = 3;
    panel.showTicketBacktest(ticket, backtest);
    QCOMPARE(detail->toolTip(), chances);
    QCOMPARE(spokenDescription(detail), chances);
    // The line itself reads as before.
    QCOMPARE(detail->text(),
        u"01 04 05 16 22 26 30 32+04（复式 8 红 1 蓝：28 注，56 元）放在全部 3 期开奖中，各奖级中奖注数："_s);

    // Before the history is in, too: the chances need none.
    panel.showTicketBacktest(ticketOf(u"01 18|20 21 25 31 33+02"_s), {});
    QVERIFY2(detail->toolTip().contains(u"\n一等奖 1/3,544,218\n"_s), qPrintable(detail->toolTip()));

    // The bet on the balls shows as before, with no tooltip.
    panel.showBacktest(ssq::BetNumbers { ticket.reds & ~ssq::redBit(32) & ~ssq::redBit(30), 4 }, {});
    QCOMPARE(detail->toolTip(), QString());
    QCOMPARE(spokenDescription(detail), QString());
}

QTEST_MAIN(TestChancesPanels)
#include "tst_chancespanels.moc"

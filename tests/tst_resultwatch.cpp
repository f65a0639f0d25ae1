#include "draws/drawcalendar.h"
#include "draws/resultwatch.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::StringLiterals;
using ssq::HeldDraw;

class TestResultWatch : public QObject {
    Q_OBJECT

private slots:
    void step_data();
    void step();
};

namespace {

QDateTime china(int month, int day, int hour, int minute)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute), ssq::calendar::chinaTimeZone());
}

} // namespace

// Tuesday 2026-12-15 is a draw day; Sunday 12-13's draw, 2026145, is the
// newest held unless a row says otherwise.
void TestResultWatch::step_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QByteArray>("zone"); // how the computer gives `now`
    QTest::addColumn<QDate>("newestDate"); // null: an empty history
    QTest::addColumn<QDateTime>("lastStart");
    QTest::addColumn<bool>("update");
    QTest::addColumn<QDateTime>("lookAgainAt");

    const QByteArray beijing = "Asia/Shanghai";
    const QDate sunday(2026, 12, 13);
    const QDate tuesday(2026, 12, 15);
    const QDateTime none;
    const QDateTime thursdayEvening = china(12, 17, 21, 30);

    QTest::newRow("21:29, before the watch")
        << china(12, 15, 21, 29) << beijing << sunday << none << false << china(12, 15, 21, 30);
    QTest::newRow("21:30, the first look")
        << china(12, 15, 21, 30) << beijing << sunday << none << true << china(12, 15, 21, 40);
    QTest::newRow("5 minutes after the last") << china(12, 15, 21, 35) << beijing << sunday
                                              << china(12, 15, 21, 30) << false << china(12, 15, 21, 40);
    QTest::newRow("10 minutes after the last") << china(12, 15, 21, 40) << beijing << sunday
                                               << china(12, 15, 21, 30) << true << china(12, 15, 21, 50);
    QTest::newRow("back from sleep") << china(12, 15, 22, 47) << beijing << sunday << china(12, 15, 21, 40)
                                     << true << china(12, 15, 22, 57);
    QTest::newRow("23:20, the last look")
        << china(12, 15, 23, 20) << beijing << sunday << china(12, 15, 23, 10) << true << thursdayEvening;
    QTest::newRow("23:29, none after")
        << china(12, 15, 23, 29) << beijing << sunday << china(12, 15, 23, 20) << false << thursdayEvening;
    QTest::newRow("23:30, over") << china(12, 15, 23, 30) << beijing << sunday << none << false
                                 << thursdayEvening;
    QTest::newRow("the draw is in") << china(12, 15, 21, 50) << beijing << tuesday << china(12, 15, 21, 40)
                                    << false << thursdayEvening;
    QTest::newRow("two draws behind")
        << china(12, 15, 21, 31) << beijing << QDate(2026, 12, 10) << none << true << china(12, 15, 21, 41);
    QTest::newRow("an empty history")
        << china(12, 15, 21, 30) << beijing << QDate() << none << true << china(12, 15, 21, 40);
    QTest::newRow("the last start on Sunday") << china(12, 15, 21, 30) << beijing << sunday
                                              << china(12, 13, 23, 20) << true << china(12, 15, 21, 40);
    QTest::newRow("a clock set back") << china(12, 15, 22, 0) << beijing << sunday << china(12, 15, 22, 30)
                                      << true << china(12, 15, 22, 10);
    // The Spring Festival of 2026 (02-15 to 02-23): no draw, no look; the
    // next is Tuesday 02-24's.
    QTest::newRow("Tuesday in the Spring Festival") << china(2, 17, 21, 30) << beijing << QDate(2026, 2, 12) << none
                                                    << false << china(2, 24, 21, 30);
    QTest::newRow("the first draw after it") << china(2, 24, 21, 30) << beijing << QDate(2026, 2, 12) << none
                                             << true << china(2, 24, 21, 40);
    QTest::newRow("Monday evening") << china(12, 14, 22, 0) << beijing << sunday << none << false
                                    << china(12, 15, 21, 30);
    QTest::newRow("Tuesday noon") << china(12, 15, 12, 0) << beijing << sunday << none << false
                                  << china(12, 15, 21, 30);
    // 08:30 on Tuesday morning in New York is 21:30 in China.
    QTest::newRow("a computer in New York") << china(12, 15, 21, 30) << QByteArray("America/New_York")
                                            << sunday << none << true << china(12, 15, 21, 40);
    QTest::newRow("a computer in UTC, 23:30 China") << china(12, 15, 23, 30) << QByteArray("UTC") << sunday
                                                    << china(12, 15, 23, 20) << false << thursdayEvening;
}

void TestResultWatch::step()
{
    QFETCH(QDateTime, now);
    QFETCH(QByteArray, zone);
    QFETCH(QDate, newestDate);
    QFETCH(QDateTime, lastStart);
    QFETCH(bool, update);
    QFETCH(QDateTime, lookAgainAt);

    const QTimeZone local(zone);
    if (!local.isValid())
        QSKIP("the system has no data for this time zone");
    // The issue plays no part: only whether tonight's draw is in.
    const std::optional<HeldDraw> newest
        = newestDate.isValid() ? std::optional(HeldDraw { 2026145, newestDate }) : std::optional<HeldDraw>();
    const ssq::resultwatch::Step step = ssq::resultwatch::step(now.toTimeZone(local), newest, lastStart);
    QCOMPARE(step.update, update);
    QCOMPARE(step.lookAgainAt, lookAgainAt);
}

QTEST_APPLESS_MAIN(TestResultWatch)
#include "tst_resultwatch.moc"

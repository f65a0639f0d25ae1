#include "draws/drawcalendar.h"

#include <QTest>
#include <QTimeZone>

using namespace ssq;

class TestDrawCalendar : public QObject {
    Q_OBJECT

private slots:
    void issueOfText_takesSevenDigitsOrFive_data();
    void issueOfText_takesSevenDigitsOrFive();
    void lastDrawnDay_isTonightOnlyOnceTheResultIsOut_data();
    void lastDrawnDay_isTonightOnlyOnceTheResultIsOut();
    void salesDrawDay_isChinaTimeInEveryZone_data();
    void salesDrawDay_isChinaTimeInEveryZone();
    void nextIssue_changesYearAtTheYearsLastDraw_data();
    void nextIssue_changesYearAtTheYearsLastDraw();
    void drawDaysBetween_countsTueThuSun_data();
    void drawDaysBetween_countsTueThuSun();
    void drawFitReason_data();
    void drawFitReason();
};

// A moment given as a wall-clock time in `zone`: 2026-08-23 is a Sunday, a
// draw day; 19:59 China time is still in its sales, 20:00 is not.
void TestDrawCalendar::salesDrawDay_isChinaTimeInEveryZone_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::addColumn<QString>("chinaClock");
    QTest::addColumn<QDate>("drawDay");

    const QDate sunday(2026, 8, 23);
    const QDate tuesday(2026, 8, 25);
    for (const QByteArray &zone : { QByteArray("UTC"), QByteArray("Asia/Tokyo"),
             QByteArray("America/Los_Angeles"), QByteArray("Asia/Shanghai") }) {
        QTest::addRow("%s 19:59", zone.constData()) << zone << u"19:59"_qs << sunday;
        QTest::addRow("%s 20:00", zone.constData()) << zone << u"20:00"_qs << tuesday;
        QTest::addRow("%s 21:14", zone.constData()) << zone << u"21:14"_qs << tuesday;
        QTest::addRow("%s 21:16", zone.constData()) << zone << u"21:16"_qs << tuesday;
    }
}

void TestDrawCalendar::salesDrawDay_isChinaTimeInEveryZone()
{
    QFETCH(QByteArray, zone);
    QFETCH(QString, chinaClock);
    QFETCH(QDate, drawDay);
    const QTimeZone tz(zone);
    if (!tz.isValid())
        QSKIP("the system has no data for this time zone");
    const QDateTime china(QDate(2026, 8, 23), QTime::fromString(chinaClock, u"HH:mm"), calendar::chinaTimeZone());
    // The same moment as the computer in `zone` shows it.
    const QDateTime local = china.toTimeZone(tz);
    QCOMPARE(calendar::salesDrawDay(local), drawDay);
    QCOMPARE(calendar::inChinaTime(local).time(), china.time());
}

void TestDrawCalendar::nextIssue_changesYearAtTheYearsLastDraw_data()
{
    QTest::addColumn<int>("issue");
    QTest::addColumn<QDate>("drawn");
    QTest::addColumn<int>("next");
    QTest::newRow("mid-year") << 2026096 << QDate(2026, 8, 20) << 2026097;
    // 2026-12-29 is a Tuesday; the next draw day, Thursday, is still 2026.
    QTest::newRow("late December, same year") << 2026150 << QDate(2026, 12, 29) << 2026151;
    // 2026-12-31 is a Thursday; the next draw day is Sunday 2027-01-03.
    QTest::newRow("the year's last draw") << 2026151 << QDate(2026, 12, 31) << 2027001;
}

void TestDrawCalendar::nextIssue_changesYearAtTheYearsLastDraw()
{
    QFETCH(int, issue);
    QFETCH(QDate, drawn);
    QTEST(calendar::nextIssue(issue, drawn), "next");
}

void TestDrawCalendar::drawDaysBetween_countsTueThuSun_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("count");
    const QDate thursday(2026, 8, 20);
    QTest::newRow("same day") << thursday << thursday << 0;
    QTest::newRow("backwards") << thursday << thursday.addDays(-3) << 0;
    QTest::newRow("to Saturday") << thursday << thursday.addDays(2) << 0;
    QTest::newRow("to Sunday") << thursday << thursday.addDays(3) << 1;
    QTest::newRow("to Tuesday") << thursday << thursday.addDays(5) << 2;
    QTest::newRow("a week") << thursday << thursday.addDays(7) << 3;
    QTest::newRow("a week and a day") << thursday << thursday.addDays(8) << 3;
    QTest::newRow("from a Monday over two weeks and two days") << QDate(2026, 8, 17) << QDate(2026, 9, 2) << 7;
}

void TestDrawCalendar::drawDaysBetween_countsTueThuSun()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QTEST(calendar::drawDaysBetween(from, to), "count");
}

void TestDrawCalendar::drawFitReason_data()
{
    QTest::addColumn<int>("issue");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("newest");
    QTest::addColumn<QDate>("newestDate");
    QTest::addColumn<QString>("reason"); // a part of the reason; empty when it fits

    const QDate held(2026, 8, 20); // 2026096, a Thursday
    QTest::newRow("the next draw") << 2026097 << QDate(2026, 8, 23) << 2026096 << held << QString();
    QTest::newRow("a gap of three draws") << 2026099 << QDate(2026, 8, 27) << 2026096 << held << QString();
    QTest::newRow("an empty history") << 2026097 << QDate(2026, 8, 23) << 0 << QDate() << QString();
    QTest::newRow("a mistyped issue") << 2026970 << QDate(2026, 8, 23) << 2026096 << held << u"太早"_qs;
    QTest::newRow("three draws in two days") << 2026099 << QDate(2026, 8, 25) << 2026096 << held << u"太早"_qs;
    QTest::newRow("in the future") << 2026150 << QDate(2026, 12, 27) << 2026096 << held << u"还没到"_qs;
    QTest::newRow("the day of the newest") << 2026097 << held << 2026096 << held << u"不晚于"_qs;
    QTest::newRow("before the newest") << 2026097 << QDate(2026, 8, 18) << 2026096 << held << u"不晚于"_qs;
    QTest::newRow("older issue") << 2026095 << QDate(2026, 8, 23) << 2026096 << held << u"早于历史中最新的 2026096"_qs;
    QTest::newRow("year of the date") << 2025097 << QDate(2026, 8, 23) << 0 << QDate() << u"年份不符"_qs;
    // 2025-12-30 is a Tuesday: Thursday 2026-01-01 and Sunday 01-04 follow.
    QTest::newRow("into the next year") << 2026002 << QDate(2026, 1, 4) << 2025151 << QDate(2025, 12, 30) << QString();
    QTest::newRow("too many into the next year")
        << 2026003 << QDate(2026, 1, 4) << 2025151 << QDate(2025, 12, 30) << u"太早"_qs;
    // An irregular weekday (the real history holds a few) is no refusal.
    QTest::newRow("a Saturday") << 2026097 << QDate(2026, 8, 22) << 2026096 << held << QString();
    QTest::newRow("two draws by a Saturday") << 2026098 << QDate(2026, 8, 22) << 2026096 << held << u"太早"_qs;
}

void TestDrawCalendar::drawFitReason()
{
    QFETCH(int, issue);
    QFETCH(QDate, date);
    QFETCH(int, newest);
    QFETCH(QDate, newestDate);
    QFETCH(QString, reason);
    const QString got = calendar::drawFitReason(issue, date, newest, newestDate, QDate(2026, 12, 14));
    if (reason.isEmpty())
        QVERIFY2(got.isEmpty(), qPrintable(got));
    else
        QVERIFY2(got.contains(reason), qPrintable(got));
}

void TestDrawCalendar::issueOfText_takesSevenDigitsOrFive_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("issue"); // 0: no issue
    QTest::newRow("seven digits") << QStringLiteral("2026097") << 2026097;
    QTest::newRow("five digits: the year less its century") << QStringLiteral("26097") << 2026097;
    QTest::newRow("five digits of 2003") << QStringLiteral("03001") << 2003001;
    QTest::newRow("blanks around") << QStringLiteral(" 26097 ") << 2026097;
    QTest::newRow("six digits") << QStringLiteral("202697") << 0;
    QTest::newRow("number 000") << QStringLiteral("2026000") << 0;
    QTest::newRow("a letter") << QStringLiteral("2026O97") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestDrawCalendar::issueOfText_takesSevenDigitsOrFive()
{
    QFETCH(QString, text);
    QFETCH(int, issue);
    QCOMPARE(ssq::calendar::issueOfText(text).value_or(0), issue);
}

void TestDrawCalendar::lastDrawnDay_isTonightOnlyOnceTheResultIsOut_data()
{
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QDate>("drawn");
    const QTimeZone china = ssq::calendar::chinaTimeZone();
    // 2026-12-29 is a Tuesday, a draw day.
    QTest::newRow("draw day, before the result") << QDateTime(QDate(2026, 12, 29), QTime(21, 44), china)
                                                 << QDate(2026, 12, 27);
    QTest::newRow("draw day, result out") << QDateTime(QDate(2026, 12, 29), QTime(21, 45), china)
                                          << QDate(2026, 12, 29);
    QTest::newRow("the day after") << QDateTime(QDate(2026, 12, 30), QTime(8, 0), china) << QDate(2026, 12, 29);
    // 13:50 UTC is 21:50 in China: tonight's result is out, wherever the computer is.
    QTest::newRow("from another zone") << QDateTime(QDate(2026, 12, 29), QTime(13, 50), QTimeZone::utc())
                                       << QDate(2026, 12, 29);
}

void TestDrawCalendar::lastDrawnDay_isTonightOnlyOnceTheResultIsOut()
{
    QFETCH(QDateTime, moment);
    QFETCH(QDate, drawn);
    QCOMPARE(ssq::calendar::lastDrawnDay(moment), drawn);
}

QTEST_APPLESS_MAIN(TestDrawCalendar)
#include "tst_drawcalendar.moc"

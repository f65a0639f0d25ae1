#include "bets/claimrules.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestClaimRules : public QObject {
    Q_OBJECT

private slots:
    void deadline_data();
    void deadline();
    void deadlineText_data();
    void deadlineText();
    void afterTax_data();
    void afterTax();
};

void TestClaimRules::deadline_data()
{
    QTest::addColumn<QDate>("drawn");
    QTest::addColumn<QDate>("lastDay");
    QTest::addColumn<bool>("extended");

    QTest::newRow("the draw's day is the first of 60") << QDate(2026, 12, 15) << QDate(2027, 2, 12) << false;
    QTest::newRow("60th day a working Wednesday") << QDate(2026, 8, 2) << QDate(2026, 9, 30) << false;
    QTest::newRow("60th day an ordinary Sunday: no holiday, no delay")
        << QDate(2026, 5, 7) << QDate(2026, 7, 5) << false;
    QTest::newRow("60th day in the Spring Festival: the first working day after")
        << QDate(2025, 12, 21) << QDate(2026, 2, 24) << true;
    QTest::newRow("60th day the festival's last, a Sunday") << QDate(2025, 12, 25) << QDate(2026, 2, 24) << true;
    QTest::newRow("60th day in the National Day week") << QDate(2026, 8, 4) << QDate(2026, 10, 8) << true;
    QTest::newRow("60th day on 元旦 2025, a Wednesday")
        << QDate(2024, 11, 3) << QDate(2025, 1, 2) << true;
}

void TestClaimRules::deadline()
{
    QFETCH(QDate, drawn);
    QFETCH(QDate, lastDay);
    QFETCH(bool, extended);
    const ssq::ClaimDeadline deadline = ssq::claimDeadline(drawn);
    QCOMPARE(deadline.lastDay, lastDay);
    QCOMPARE(deadline.extended, extended);
}

void TestClaimRules::deadlineText_data()
{
    QTest::addColumn<QDate>("drawn");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("text");

    QTest::newRow("days left") << QDate(2026, 12, 15) << QDate(2026, 12, 16)
                               << u"兑奖截止 2027-02-12，还有 58 天（以兑奖地公告为准）"_s;
    QTest::newRow("the last day") << QDate(2026, 12, 15) << QDate(2027, 2, 12)
                                  << u"兑奖截止 2027-02-12，今天截止（以兑奖地公告为准）"_s;
    QTest::newRow("the day after") << QDate(2026, 12, 15) << QDate(2027, 2, 13) << u"已过兑奖期"_s;
    QTest::newRow("run on past a holiday") << QDate(2026, 8, 4) << QDate(2026, 9, 30)
                                           << u"兑奖截止 2026-10-08（节假日顺延），还有 8 天（以兑奖地公告为准）"_s;
}

void TestClaimRules::deadlineText()
{
    QFETCH(QDate, drawn);
    QFETCH(QDate, today);
    QFETCH(QString, text);
    QCOMPARE(ssq::claimDeadlineText(drawn, today), text);
}

void TestClaimRules::afterTax_data()
{
    QTest::addColumn<qint64>("prize");
    QTest::addColumn<qint64>("bets");
    QTest::addColumn<QString>("text");

    QTest::newRow("10,000 exactly pays no tax") << qint64(10'000) << qint64(1) << QString();
    QTest::newRow("10,001 pays 20% of the whole") << qint64(10'001) << qint64(1) << u"税后 8,000.80 元"_s;
    QTest::newRow("二等奖 played 5 倍: each bet taxed")
        << qint64(182'705) << qint64(5) << u"税后 730,820 元"_s;
    QTest::newRow("bets under the line stay untaxed, whatever their sum")
        << qint64(9'999) << qint64(5) << QString();
    QTest::newRow("一等奖") << qint64(6'841'671) << qint64(1) << u"税后 5,473,336.80 元"_s;
}

void TestClaimRules::afterTax()
{
    QFETCH(qint64, prize);
    QFETCH(qint64, bets);
    QFETCH(QString, text);
    QCOMPARE(ssq::afterTaxText(prize, bets), text);
}

QTEST_GUILESS_MAIN(TestClaimRules)
#include "tst_claimrules.moc"

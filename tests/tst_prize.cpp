#include "bets/prize.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestPrize : public QObject {
    Q_OBJECT

private slots:
    // Every pair (reds matched, blue matched): each tier, each boundary
    // between two tiers, the blue alone, and the matches that win nothing.
    void matchBet_givesTierAndMatchedNumbers_data()
    {
        QTest::addColumn<int>("redsMatched");
        QTest::addColumn<bool>("blueMatched");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("amount");

        QTest::newRow("6+1") << 6 << true << u"一等奖"_s << u"浮动奖金"_s;
        QTest::newRow("6") << 6 << false << u"二等奖"_s << u"浮动奖金"_s;
        QTest::newRow("5+1") << 5 << true << u"三等奖"_s << u"3000 元"_s;
        QTest::newRow("5") << 5 << false << u"四等奖"_s << u"200 元"_s;
        QTest::newRow("4+1") << 4 << true << u"四等奖"_s << u"200 元"_s;
        QTest::newRow("4") << 4 << false << u"五等奖"_s << u"10 元"_s;
        QTest::newRow("3+1") << 3 << true << u"五等奖"_s << u"10 元"_s;
        QTest::newRow("3") << 3 << false << QString() << QString();
        QTest::newRow("2+1") << 2 << true << u"六等奖"_s << u"5 元"_s;
        QTest::newRow("2") << 2 << false << QString() << QString();
        QTest::newRow("1+1") << 1 << true << u"六等奖"_s << u"5 元"_s;
        QTest::newRow("1") << 1 << false << QString() << QString();
        QTest::newRow("blue alone") << 0 << true << u"六等奖"_s << u"5 元"_s;
        QTest::newRow("nothing") << 0 << false << QString() << QString();
    }

    void matchBet_givesTierAndMatchedNumbers()
    {
        QFETCH(int, redsMatched);
        QFETCH(bool, blueMatched);
        QFETCH(QString, name);
        QFETCH(QString, amount);

        // The bet holds 03 06 … 18; the draw holds its first `redsMatched`
        // reds and fills up with reds the bet lacks.
        ssq::BetNumbers bet { 0, 7 };
        ssq::BetNumbers draw { 0, blueMatched ? 7 : 8 };
        ssq::RedSet expected = 0;
        for (int i = 0; i < ssq::kRedsPerBet; ++i) {
            bet.reds |= ssq::redBit(3 * (i + 1));
            if (i < redsMatched)
                expected |= ssq::redBit(3 * (i + 1));
            else
                draw.reds |= ssq::redBit(20 + i);
        }
        draw.reds |= expected;

        const ssq::BetMatch match = ssq::matchBet(bet, draw);
        QCOMPARE(match.matchedReds, expected);
        QCOMPARE(match.blueMatched, blueMatched);
        QCOMPARE(ssq::tierName(match.tier), name);
        QCOMPARE(ssq::tierAmount(match.tier), amount);
        QCOMPARE(match.tier == ssq::kNoPrize, name.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPrize)
#include "tst_prize.moc"

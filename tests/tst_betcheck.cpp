#include "tst_bets_support.h"

#include "bets/betcheck.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using betsupport::keptBet;

namespace {

// Across a year's end: the draw after 2025151 is 2026001, not 2025152.
const QStringList kHistory = {
    u"2025150:2025-12-28…02 09 15 20 28 33+05"_s,
    u"2025151:2025-12-30…01 04 16 22 26 31+04"_s,
    u"2026001:2026-01-01…01 04 16 22 27 32+04"_s,
    u"2026002:2026-01-04…05 06 07 08 09 10+11"_s,
};

const QString kBet = u"01 04 16 22 26 31+04"_s;

QStringList newsTexts(const QList<ssq::DrawNews> &news)
{
    QStringList texts;
    for (const ssq::DrawNews &one : news)
        texts.append(ssq::newsText(one));
    return texts;
}

} // namespace

class TestBetCheck : public QObject {
    Q_OBJECT

private slots:
    void checkBet_findsTheDrawAfterTheKeptIssue_data()
    {
        QTest::addColumn<QString>("afterIssue");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("matched");

        QTest::newRow("next line") << u"2025150"_s << u"25151 期"_s << u"一等奖 浮动奖金"_s
                                   << u"01 04 16 22 26 31"_s;
        QTest::newRow("over the year's end")
            << u"2025151"_s << u"26001 期"_s << u"四等奖 200 元"_s << u"01 04 16 22"_s;
        QTest::newRow("no prize") << u"2026001"_s << u"26002 期"_s << u"未中奖"_s << QString();
        QTest::newRow("newest: awaited") << u"2026002"_s << u"下一期"_s << u"待开奖"_s << QString();
        QTest::newRow("issue not in the list")
            << u"2025160"_s << u"26001 期"_s << u"四等奖 200 元"_s << u"01 04 16 22"_s;
        QTest::newRow("before the list") << u"2024153"_s << u"25150 期"_s << u"未中奖"_s << QString();
        QTest::newRow("after the list") << u"2026100"_s << u"下一期"_s << u"待开奖"_s << QString();
    }

    void newestIssue_isTheLastDrawOfTheList()
    {
        QCOMPARE(ssq::newestIssue(kHistory), u"2026002"_s);
        QCOMPARE(ssq::newestIssue(kHistory + QStringList { u"2026003:broken"_s, QString() }), u"2026002"_s);
        QCOMPARE(ssq::newestIssue({}), QString());
    }

    void checkBet_findsTheDrawAfterTheKeptIssue()
    {
        QFETCH(QString, afterIssue);
        QFETCH(QString, label);
        QFETCH(QString, result);
        QFETCH(QString, matched);

        const ssq::BetCheck check = ssq::checkBet(keptBet(afterIssue, kBet), kHistory);
        QCOMPARE(ssq::drawLabel(check), label);
        QCOMPARE(ssq::resultText(check), result);
        QCOMPARE(ssq::redText(check.match.matchedReds), matched);
    }

    // Kept when 2026096 was the newest draw: nothing to tell while the history
    // ends there, one note when 2026097 comes in, and nothing after that,
    // neither at later fills nor after a restart.
    void news_comesOnceForTheAwaitedDraw()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(u"mynumbers.txt"_s);
        QStringList history
            = { u"2026095:2026-08-18…04 06 14 21 22 33+16"_s, u"2026096:2026-08-20…01 04 16 22 26 31+04"_s };
        {
            ssq::KeptBetsFile file(path);
            QVERIFY(file.keep(keptBet(u"2026096"_s, kBet)).kept);
            QVERIFY(file.keep(keptBet(u"2026096"_s, u"05 06 07 08 09 10+11"_s)).kept);
            QVERIFY(file.keep(keptBet(u"2026096"_s, u"03 09 14 20 27 31+16"_s)).kept);
            QVERIFY(ssq::newlyDrawn(file.bets(), history).isEmpty());

            history.append(u"2026097:2026-08-23…01 04 16 22 27 32+05"_s);
            const QList<ssq::DrawNews> news = ssq::newlyDrawn(file.bets(), history);
            QCOMPARE(newsTexts(news), QStringList { u"26097 期已开奖：你记下的 3 注中 1 注中五等奖"_s });
            QCOMPARE(news.at(0).bets.size(), 3);
            QVERIFY(file.markReported(news.at(0).bets).isEmpty());
            QVERIFY(ssq::newlyDrawn(file.bets(), history).isEmpty());
        }
        ssq::KeptBetsFile restarted(path);
        QVERIFY(restarted.reload().isEmpty());
        QVERIFY(ssq::newlyDrawn(restarted.bets(), history).isEmpty());
        history.append(u"2026098:2026-08-25…01 04 16 22 26 31+04"_s);
        QVERIFY(ssq::newlyDrawn(restarted.bets(), history).isEmpty());
        QCOMPARE(ssq::resultText(ssq::checkBet(restarted.bets().at(0), history)), u"五等奖 10 元"_s);
    }

    // Draws that came in while the program was closed are told at the first
    // load, one note per draw, in draw order.
    void news_namesEachDrawInOrder()
    {
        const QList<ssq::KeptBet> bets = { keptBet(u"2026001"_s, kBet), keptBet(u"2025150"_s, kBet),
            keptBet(u"2025151"_s, u"05 06 07 08 09 10+01"_s),
            keptBet(u"2025151"_s, u"05 06 07 08 09 10+04"_s), keptBet(u"2026002"_s, kBet) };
        QCOMPARE(newsTexts(ssq::newlyDrawn(bets, kHistory)),
            QStringList({ u"25151 期已开奖：你记下的这注中一等奖"_s,
                u"26001 期已开奖：你记下的 2 注中 1 注中六等奖"_s,
                u"26002 期已开奖：你记下的这注未中奖"_s }));
    }

    void newsText_countsWinsByTier_data()
    {
        QTest::addColumn<QList<int>>("tiers");
        QTest::addColumn<QString>("text");
        QTest::newRow("one, lost") << QList<int> { 0 } << u"26097 期已开奖：你记下的这注未中奖"_s;
        QTest::newRow("one, won") << QList<int> { 3 } << u"26097 期已开奖：你记下的这注中三等奖"_s;
        QTest::newRow("two, lost") << QList<int> { 0, 0 } << u"26097 期已开奖：你记下的 2 注未中奖"_s;
        QTest::newRow("three, one won")
            << QList<int> { 0, 5, 0 } << u"26097 期已开奖：你记下的 3 注中 1 注中五等奖"_s;
        QTest::newRow("mixed, best first")
            << QList<int> { 6, 4, 6, 0 } << u"26097 期已开奖：你记下的 4 注中 1 注中四等奖、2 注中六等奖"_s;
    }

    void newsText_countsWinsByTier()
    {
        QFETCH(QList<int>, tiers);
        QFETCH(QString, text);
        ssq::DrawNews news;
        news.drawIssue = u"2026097"_s;
        news.tiers = tiers;
        for (qsizetype i = 0; i < tiers.size(); ++i)
            news.bets.append(keptBet(u"2026096"_s, kBet));
        QCOMPARE(ssq::newsText(news), text);
    }
};

QTEST_GUILESS_MAIN(TestBetCheck)
#include "tst_betcheck.moc"

#include "tst_bets_support.h"

#include "bets/betcheck.h"
#include "bets/ticketline.h"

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

// The history ended at 2026150 (the download had failed) when bets were
// kept on Monday 2026-12-14; then 151 to 153 came in. Draws fall on
// Tuesdays, Thursdays and Sundays.
const QStringList kLateHistory = {
    u"2026150:2026-12-08…02 09 15 20 28 33+05"_s,
    u"2026151:2026-12-10…01 04 16 22 26 31+04"_s,
    u"2026152:2026-12-13…01 04 16 22 27 32+04"_s,
    u"2026153:2026-12-15…01 04 16 30 32 33+04"_s,
};

QDateTime localTime(const QString &text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
}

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

    // A bet kept while the history was out of date is for the draw after the
    // moment it was kept, not for the draw after the newest one then known.
    void keptTime_decidesTheDraw_data()
    {
        QTest::addColumn<QString>("keptAt"); // empty: a line of the first form
        QTest::addColumn<QString>("givenIssue");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("result");

        QTest::newRow("first form: the line after 150") << QString() << QString() << u"26151 期"_s
                                                        << u"一等奖 浮动奖金"_s;
        QTest::newRow("kept Monday: Tuesday's draw") << u"2026-12-14 10:00"_s << QString() << u"26153 期"_s
                                                     << u"五等奖 10 元"_s;
        QTest::newRow("draw day, before sales close")
            << u"2026-12-15 19:59"_s << QString() << u"26153 期"_s << u"五等奖 10 元"_s;
        QTest::newRow("draw day, at sales close") << u"2026-12-15 20:00"_s << QString() << u"下一期"_s
                                                  << u"待开奖"_s;
        QTest::newRow("Sunday evening: Tuesday's draw")
            << u"2026-12-13 21:30"_s << QString() << u"26153 期"_s << u"五等奖 10 元"_s;
        QTest::newRow("kept Wednesday: Thursday's draw")
            << u"2026-12-09 12:00"_s << QString() << u"26151 期"_s << u"一等奖 浮动奖金"_s;
        QTest::newRow("bought earlier for 152") << u"2026-12-14 10:00"_s << u"2026152"_s << u"26152 期"_s
                                                << u"四等奖 200 元"_s;
        QTest::newRow("for an issue not drawn yet") << u"2026-12-14 10:00"_s << u"2026154"_s << u"下一期"_s
                                                    << u"待开奖"_s;
    }

    void keptTime_decidesTheDraw()
    {
        QFETCH(QString, keptAt);
        QFETCH(QString, givenIssue);
        QFETCH(QString, label);
        QFETCH(QString, result);

        ssq::KeptBet bet = givenIssue.isEmpty()
            ? keptBet(u"2026150"_s, kBet)
            : ssq::keptTicket(givenIssue, ssq::singleTicket(betsupport::betOf(kBet)), {}, true);
        bet.keptAt = localTime(keptAt);
        const ssq::BetCheck check = ssq::checkBet(bet, kLateHistory);
        QCOMPARE(ssq::drawLabel(check), label);
        QCOMPARE(ssq::resultText(check), result);

        // The same bet through the file: what is read back is judged alike.
        const std::optional<ssq::KeptBet> read = ssq::parseKeptBetLine(ssq::keptBetLine(bet).toLatin1());
        QVERIFY(read);
        QCOMPARE(ssq::drawLabel(ssq::checkBet(*read, kLateHistory)), label);
    }

    void sameSalesPeriod_endsAt20_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("morning and afternoon") << u"2026-12-15 08:00"_s << u"2026-12-15 19:59"_s << true;
        QTest::newRow("across 20:00") << u"2026-12-15 19:59"_s << u"2026-12-15 20:00"_s << false;
        QTest::newRow("evening and next morning") << u"2026-12-15 20:00"_s << u"2026-12-16 10:00"_s << true;
        QTest::newRow("a day apart") << u"2026-12-14 10:00"_s << u"2026-12-15 10:00"_s << false;
        QTest::newRow("never confirmed") << QString() << u"2026-12-15 10:00"_s << false;
    }

    void sameSalesPeriod_endsAt20()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QCOMPARE(ssq::sameSalesPeriod(localTime(first), localTime(second)), same);
    }

    // The case as it happened: the history ends at 150, the bet is kept, 151
    // to 153 arrive at one fill. The note names 153 alone.
    void news_afterALateDownload_namesTheDrawAfterKeeping()
    {
        ssq::KeptBet bet = keptBet(u"2026150"_s, kBet);
        bet.keptAt = localTime(u"2026-12-14 10:00"_s);
        QVERIFY(ssq::newlyDrawn({ bet }, kLateHistory.first(1)).isEmpty());
        QCOMPARE(newsTexts(ssq::newlyDrawn({ bet }, kLateHistory.first(3))), QStringList());
        QCOMPARE(newsTexts(ssq::newlyDrawn({ bet }, kLateHistory)),
            QStringList { u"26153 期已开奖：你记下的这注中五等奖"_s });
    }

    // Tickets are settled in full, counted as tickets in the note.
    void tickets_settledAndToldAsTickets()
    {
        const ssq::Ticket worked = *ssq::readTicketCode(u"01 04 16 22 26 30 32 02+04"_s).ticket;
        ssq::KeptBet ticket = ssq::keptTicket(u"2026150"_s, worked, localTime(u"2026-12-14 10:00"_s), false);
        ssq::KeptBet single = keptBet(u"2026150"_s, u"05 06 07 08 09 10+11"_s);
        single.keptAt = ticket.keptAt;
        const ssq::BetCheck check = ssq::checkBet(ticket, kLateHistory);
        QCOMPARE(ssq::drawLabel(check), u"26153 期"_s);
        // 01 04 16 30 32 of its 8 reds and its blue drawn: the worked example.
        QCOMPARE(ssq::resultText(check), u"三等奖 3 注 9000 元、四等奖 15 注 3000 元、五等奖 10 注 100 元；固定奖金合计 12100 元"_s);
        QCOMPARE(ssq::redText(check.match.matchedReds), u"01 04 16 30 32"_s);
        QCOMPARE(newsTexts(ssq::newlyDrawn({ ticket, single }, kLateHistory)),
            QStringList { u"26153 期已开奖：你记下的 2 张票中 1 张中奖，最高三等奖"_s });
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

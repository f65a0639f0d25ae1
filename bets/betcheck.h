#pragma once

#include "bets/keptbets.h"
#include "bets/prize.h"
#include "bets/settlement.h"
#include "draws/drawprizes.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Kept bets against the draws of the history list (对奖).
namespace ssq {

struct BetCheck {
    // The draw the bet is for, "2026097"; empty while that draw is not in
    // the history list.
    QString drawIssue;
    BetMatch match; // meaningful once drawIssue is set; for a ticket, its best tier
    Settlement settlement; // every bet of the ticket (one for a single bet)
    bool ticket = false; // the bet is a ticket of more than one bet, or has a 倍数
    int drawBlue = 0; // the blue of the draw, once drawn
    QDate drawDate; // the day of the draw, once drawn (null when its line gives none)

    bool isDrawn() const { return !drawIssue.isEmpty(); }
};

// The issue of the newest draw in the history list (newestDrawLine()),
// which a bet kept now stores; empty when the list holds no draw.
QString newestIssue(const QStringList &history);

// The draw a bet kept after `afterIssue` is for: the first draw record after
// the line of that issue, in the history list's order (oldest first). When
// the list does not hold that issue (a hand-typed one), the first draw record
// whose issue is later. The index of that line, or -1 when there is none yet.
qsizetype drawLineFor(const QString &afterIssue, const QStringList &history);

// The draw a kept bet is for. A ticket kept for a given issue is for that
// issue's draw. A bet that stored when it was kept is for the first draw
// dated after that in China time: on a draw day, sales close at 20:00 China
// time, so that day's draw counts when the bet was kept before then. Lines
// of the first form, without a time, keep the rule of drawLineFor. -1 while
// that draw is not in the list.
qsizetype drawLineForBet(const KeptBet &bet, const QStringList &history);

// Whether the history list holds the newest draw whose sales had closed at
// `now`: its newest draw is dated on or after the day of the last 20:00
// close (China time). Until then, that draw may be drawn and not in the list
// yet, or not drawn at all (between 20:00 and the results).
bool holdsLastClosedDraw(const QStringList &history, const QDateTime &now);

// The bet on `numbers` kept at `now`: after the newest draw in the list, and,
// unless the list holds the newest draw whose sales have closed, with the
// moment it was kept, which then decides its draw.
KeptBet keptBetAt(const BetNumbers &numbers, const QStringList &history, const QDateTime &now);

// Whether `bet` is `kept` again: the same numbers for the same draw. Lines of
// one form follow KeptBet::sameBet. Lines of two forms are the same when
// both draws are in the history and are one; when neither is, when the
// draw days they wait for are known and are one (the kept time's sales draw
// day; the draw day after the newest draw held, for a bet after that draw or
// for the issue that follows it). Otherwise they are two bets.
bool keptForSameDraw(const KeptBet &kept, const KeptBet &bet, const QStringList &history);

// `announced` holds what the lottery announced for the draws it knows, by
// issue; the bet's draw, when among them, prices its floating tiers.
BetCheck checkBet(
    const KeptBet &bet, const QStringList &history, const QMap<int, DrawPrizes> &announced = {});

// "26097 期" for a drawn bet, "下一期" while its draw is awaited.
QString drawLabel(const BetCheck &check);

// What the winner of a checked bet must know, a line each: for a floating
// tier whose announced amount is taxed, what it pays after tax ("一等奖 税后
// 5,473,336.80 元"), then the claim deadline as of `today` (China time's
// today). Empty for a bet that won nothing or whose draw is not in.
QStringList claimLines(const BetCheck &check, const QDate &today);

// "待开奖", "未中奖", or the tier and its amount: "五等奖 10 元", for a floating
// tier the amount the draw announced, "二等奖 180,096 元", and "一等奖 浮动奖金"
// while it is not known. For a ticket, each tier won with
// its count (settlementLines, priced where the draw's amount is known) and
// the fixed-tier total: "三等奖 3 注 9000 元、四等奖 15 注 3000 元；固定奖金合计 12000 元".
QString resultText(const BetCheck &check);

// The bets of one draw that has just come in.
struct DrawNews {
    QString drawIssue;
    QList<KeptBet> bets; // in the order given
    QList<int> tiers; // the tier of each of them; for a ticket, its best
    bool anyTicket = false; // one of them is a ticket: the news counts tickets
};

// Kept bets whose draw is in the history and whose result has not been
// reported yet, grouped by draw in the history list's order. The caller
// reports them and marks them reported in the kept-bets file, so each bet is
// reported once, however often the history is loaded, in this run or later.
QList<DrawNews> newlyDrawn(const QList<KeptBet> &bets, const QStringList &history);

// "26097 期已开奖：你记下的 3 注中 1 注中五等奖"; with tickets among them,
// "26097 期已开奖：你记下的 2 张票中 1 张中奖，最高三等奖".
QString newsText(const DrawNews &news);

} // namespace ssq

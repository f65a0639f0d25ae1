#include "bets/betcheck.h"

#include "bets/claimrules.h"
#include "bets/kepttime.h"
#include "bets/ticketline.h"
#include "draws/drawcalendar.h"
#include "draws/drawline.h"
#include "draws/moneytext.h"

#include <map>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

QStringView issueOf(const QString &line)
{
    return isDrawRecord(line) ? drawline::issueField(line) : QStringView();
}

QDate dateOf(const QString &drawRecord)
{
    return QDate::fromString(drawline::dateField(drawRecord).toString(), Qt::ISODate);
}

// The day of the draw a bet is for, while that draw is not in the history
// list, as far as the bet and the list tell: the draw day of the sales it
// was kept in, or the draw day after the newest draw held when the bet is
// for the draw after it. Nothing when neither is known.
std::optional<QDate> awaitedDrawDay(const KeptBet &bet, const QStringList &history)
{
    if (bet.drawNaming() == KeptBet::DrawNaming::KeptTime)
        return calendar::salesDrawDay(bet.keptAt);
    const qsizetype newest = newestDrawLine(history);
    if (newest < 0)
        return std::nullopt;
    const QString &line = history.at(newest);
    const QString newestIssue = drawline::issueField(line).toString();
    const QDate newestDate = dateOf(line);
    const bool forTheNextDraw = bet.drawNaming() == KeptBet::DrawNaming::GivenIssue
        ? bet.afterIssue.toInt() == calendar::nextIssue(newestIssue.toInt(), newestDate)
        : bet.afterIssue == newestIssue;
    if (!forTheNextDraw || !newestDate.isValid())
        return std::nullopt;
    return calendar::nextDrawDay(newestDate);
}

} // namespace

QString newestIssue(const QStringList &history)
{
    const qsizetype newest = newestDrawLine(history);
    return newest < 0 ? QString() : drawline::issueField(history.at(newest)).toString();
}

qsizetype drawLineFor(const QString &afterIssue, const QStringList &history)
{
    const qsizetype n = history.size();
    qsizetype keptAt = -1;
    for (qsizetype i = n - 1; i >= 0; --i) {
        const QString &line = history.at(i);
        if (line.startsWith(afterIssue) && issueOf(line) == afterIssue) {
            keptAt = i;
            break;
        }
    }
    for (qsizetype i = keptAt + 1; i < n; ++i) {
        const QStringView issue = issueOf(history.at(i));
        // Seven-digit issues begin with the year, so they compare as numbers.
        if (!issue.isEmpty() && (keptAt >= 0 || issue > afterIssue))
            return i;
    }
    return -1;
}

qsizetype drawLineForBet(const KeptBet &bet, const QStringList &history)
{
    if (bet.issueGiven) {
        for (qsizetype i = history.size() - 1; i >= 0; --i) {
            if (issueOf(history.at(i)) == bet.afterIssue)
                return i;
        }
        return -1;
    }
    if (!bet.keptAt.isValid())
        return drawLineFor(bet.afterIssue, history);
    // The draw dates are China's, and so is the 20:00 close, wherever the
    // bet was kept.
    const QDateTime kept = calendar::inChinaTime(bet.keptAt);
    const QString keptDay = kept.date().toString(Qt::ISODate);
    const bool beforeClose = kept.time() < calendar::kSalesClose;
    for (qsizetype i = 0; i < history.size(); ++i) {
        const QString &line = history.at(i);
        if (!isDrawRecord(line))
            continue;
        const QStringView day = drawline::dateField(line); // ISO dates compare as text
        if (day > keptDay || (day == keptDay && beforeClose))
            return i;
    }
    return -1;
}

bool holdsLastClosedDraw(const QStringList &history, const QDateTime &now)
{
    const qsizetype newest = newestDrawLine(history);
    return newest >= 0 && dateOf(history.at(newest)) >= calendar::lastSalesClose(now).date();
}

KeptBet keptBetAt(const BetNumbers &numbers, const QStringList &history, const QDateTime &now)
{
    KeptBet bet { newestIssue(history), numbers, false };
    if (!holdsLastClosedDraw(history, now))
        bet.keptAt = keptTime(now);
    return bet;
}

bool keptForSameDraw(const KeptBet &kept, const KeptBet &bet, const QStringList &history)
{
    if (kept.sameBet(bet))
        return true;
    if (kept.numbers != bet.numbers || kept.ticket != bet.ticket || kept.drawNaming() == bet.drawNaming())
        return false;
    // Lines of two forms: a draw in the history decides; one bet's draw in
    // it and the other's not are two draws.
    const qsizetype keptLine = drawLineForBet(kept, history);
    const qsizetype betLine = drawLineForBet(bet, history);
    if (keptLine >= 0 || betLine >= 0)
        return keptLine == betLine;
    const std::optional<QDate> keptDay = awaitedDrawDay(kept, history);
    const std::optional<QDate> betDay = awaitedDrawDay(bet, history);
    return keptDay && betDay && *keptDay == *betDay;
}

BetCheck checkBet(const KeptBet &bet, const QStringList &history, const QMap<int, DrawPrizes> &announced)
{
    BetCheck check;
    check.ticket = bet.ticket.has_value();
    const qsizetype at = drawLineForBet(bet, history);
    if (at < 0)
        return check;
    const std::optional<DrawRecord> draw = drawFromRecord(history.at(at));
    if (!draw)
        return check;
    check.drawIssue = draw->issue;
    check.drawBlue = draw->numbers.blue;
    check.drawDate = QDate::fromString(draw->date, Qt::ISODate);
    const Ticket ticket = ticketOf(bet);
    const auto prizes = announced.constFind(draw->issue.toInt());
    check.settlement
        = settleTicket(ticket, draw->numbers, prizes != announced.constEnd() ? &prizes.value() : nullptr);
    if (check.ticket) {
        check.match.matchedReds = (ticket.dan | ticket.reds) & draw->numbers.reds;
        check.match.blueMatched = ticket.blues & blueBit(draw->numbers.blue);
        check.match.tier = check.settlement.bestTier();
    } else {
        check.match = matchBet(bet.numbers, draw->numbers);
    }
    return check;
}

QStringList claimLines(const BetCheck &check, const QDate &today)
{
    if (!check.isDrawn() || check.match.tier == kNoPrize)
        return {};
    QStringList lines;
    for (int tier = 1; tier <= kTierCount; ++tier) {
        const qint64 wins = check.settlement.wins[tier];
        const std::optional<qint64> money = check.settlement.announcedYuan[tier];
        if (wins > 0 && money) {
            if (const QString taxed = afterTaxText(*money / wins, wins); !taxed.isEmpty())
                lines.append(tierName(tier) + u' ' + taxed);
        }
    }
    if (check.drawDate.isValid())
        lines.append(claimDeadlineText(check.drawDate, today));
    return lines;
}

QString drawLabel(const BetCheck &check)
{
    return check.isDrawn() ? shortIssue(check.drawIssue) + u" 期"_s : u"下一期"_s;
}

QString resultText(const BetCheck &check)
{
    if (!check.isDrawn())
        return u"待开奖"_s;
    if (check.match.tier == kNoPrize)
        return u"未中奖"_s;
    if (check.ticket) {
        return settlementLines(check.settlement).join(u'、') + u"；固定奖金合计 %1 元"_s.arg(check.settlement.fixedYuan);
    }
    // A single bet carries no 倍数 (one with a 倍数 is a ticket), so its
    // settlement's announced money is the draw's amount for one bet.
    const int tier = check.match.tier;
    if (const std::optional<qint64> yuan = check.settlement.announcedYuan[tier])
        return tierName(tier) + u" %1 元"_s.arg(groupedNumber(*yuan));
    return tierName(tier) + u' ' + tierAmount(tier);
}

QList<DrawNews> newlyDrawn(const QList<KeptBet> &bets, const QStringList &history)
{
    std::map<qsizetype, DrawNews> byLine;
    for (const KeptBet &bet : bets) {
        if (bet.reported)
            continue;
        const BetCheck check = checkBet(bet, history);
        if (!check.isDrawn())
            continue;
        DrawNews &news = byLine[drawLineForBet(bet, history)];
        news.drawIssue = check.drawIssue;
        news.bets.append(bet);
        news.tiers.append(check.match.tier);
        news.anyTicket = news.anyTicket || check.ticket;
    }
    QList<DrawNews> result;
    for (auto &[line, news] : byLine)
        result.append(std::move(news));
    return result;
}

QString newsText(const DrawNews &news)
{
    // Winning bets per tier, best tier first.
    std::map<int, int> winsByTier;
    for (int tier : news.tiers) {
        if (tier != kNoPrize)
            ++winsByTier[tier];
    }
    QString text = shortIssue(news.drawIssue) + u" 期已开奖："_s;
    const qsizetype count = news.bets.size();
    if (news.anyTicket) {
        const qsizetype won = news.tiers.size() - news.tiers.count(kNoPrize);
        text += u"你记下的 %1 张票"_s.arg(count);
        if (winsByTier.empty())
            return text + u"未中奖"_s;
        return text + u"中 %1 张中奖，最高%2"_s.arg(won).arg(tierName(winsByTier.begin()->first));
    }
    if (count == 1)
        text += u"你记下的这注"_s;
    else
        text += u"你记下的 %1 注"_s.arg(count);
    if (winsByTier.empty())
        return text + u"未中奖"_s;
    if (count == 1)
        return text + u"中"_s + tierName(winsByTier.begin()->first);
    QStringList parts;
    for (const auto &[tier, wins] : winsByTier)
        parts.append(u"%1 注中%2"_s.arg(wins).arg(tierName(tier)));
    return text + u"中 "_s + parts.join(u'、');
}

} // namespace ssq

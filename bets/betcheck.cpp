#include "bets/betcheck.h"

#include "bets/ticketline.h"
#include "draws/drawline.h"

#include <map>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

QStringView issueOf(const QString &line)
{
    return isDrawRecord(line) ? drawline::issueField(line) : QStringView();
}

// Sales for a draw close at 20:00 on its day.
const QTime kSalesClose(20, 0);

} // namespace

QString newestIssue(const QStringList &history)
{
    for (qsizetype i = history.size() - 1; i >= 0; --i) {
        if (const QStringView issue = issueOf(history.at(i)); !issue.isEmpty())
            return issue.toString();
    }
    return {};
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

bool sameSalesPeriod(const QDateTime &first, const QDateTime &second)
{
    const auto period = [](const QDateTime &moment) {
        return moment.time() < kSalesClose ? moment.date() : moment.date().addDays(1);
    };
    return first.isValid() && second.isValid() && period(first) == period(second);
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
    const QString keptDay = bet.keptAt.date().toString(Qt::ISODate);
    const bool beforeClose = bet.keptAt.time() < kSalesClose;
    for (qsizetype i = 0; i < history.size(); ++i) {
        const QString &line = history.at(i);
        if (!isDrawRecord(line))
            continue;
        const QStringView day = QStringView(line).sliced(8, 10); // ISO dates compare as text
        if (day > keptDay || (day == keptDay && beforeClose))
            return i;
    }
    return -1;
}

BetCheck checkBet(const KeptBet &bet, const QStringList &history)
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
    const Ticket ticket = ticketOf(bet);
    check.settlement = settleTicket(ticket, draw->numbers);
    if (check.ticket) {
        check.match.matchedReds = (ticket.dan | ticket.reds) & draw->numbers.reds;
        check.match.blueMatched = ticket.blues & blueBit(draw->numbers.blue);
        check.match.tier = check.settlement.bestTier();
    } else {
        check.match = matchBet(bet.numbers, draw->numbers);
    }
    return check;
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
    return tierName(check.match.tier) + u' ' + tierAmount(check.match.tier);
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

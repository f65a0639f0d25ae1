#include "bets/ledger.h"

#include "draws/moneytext.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

// "−1,234": the minus sign a reader expects, not a hyphen, and the
// thousands marked as the ticket lines mark them.
QString signedYuan(qint64 yuan)
{
    return yuan < 0 ? u"−"_s + groupedNumber(-yuan) : groupedNumber(yuan);
}

// "1,234.5" for a non-negative amount: rounded to one decimal as
// QString::number rounds it, the whole 元 grouped.
QString tenthsYuan(double yuan)
{
    const QString digits = QString::number(yuan, 'f', 1);
    const qsizetype point = digits.indexOf(u'.');
    return groupedNumber(digits.first(point).toLongLong()) + digits.sliced(point);
}

QString signedYuan(double yuan)
{
    const QString digits = tenthsYuan(std::abs(yuan));
    return yuan < 0 && digits != u"0.0" ? u"−"_s + digits : digits;
}

} // namespace

void Ledger::add(const Ticket &ticket, const Settlement &settlement)
{
    ++tickets;
    bets += paidBetCount(ticket);
    spentYuan += ticketCost(ticket);
    fixedWonYuan += settlement.fixedYuan;
    for (const std::optional<qint64> &extra : settlement.promotionYuan) {
        qint64 sum = 0;
        if (extra && !qAddOverflow(promotionWonYuan, *extra, &sum))
            promotionWonYuan = sum;
    }
    for (int tier = 1; tier <= kTierCount; ++tier) {
        if (!isFloatingTier(tier) || settlement.wins[tier] == 0)
            continue;
        // A sum past a qint64 only comes of a broken prize file: those wins
        // stay uncounted rather than wrap around.
        const std::optional<qint64> yuan = settlement.announcedYuan[tier];
        qint64 sum = 0;
        if (yuan && !qAddOverflow(announcedWonYuan, *yuan, &sum))
            announcedWonYuan = sum;
        else
            floatingWins[tier] += settlement.wins[tier];
    }
}

qint64 Ledger::differenceYuan() const
{
    qint64 won = 0;
    if (qAddOverflow(fixedWonYuan, announcedWonYuan, &won) || qAddOverflow(won, promotionWonYuan, &won))
        won = std::numeric_limits<qint64>::max();
    return won - spentYuan;
}

double Ledger::expectedFixedYuan() const
{
    const ExpectedValue value = expectedFixedValue();
    return double(bets) * double(value.yuanOverOutcomes) / double(value.outcomes);
}

QString ledgerText(const Ledger &ledger)
{
    const QString spent = u"%1 张票 %2 注，花费 %3 元，固定奖金 %4 元"_s.arg(ledger.tickets)
                              .arg(ledger.bets)
                              .arg(groupedNumber(ledger.spentYuan), groupedNumber(ledger.fixedWonYuan));
    const QString promotion = ledger.promotionWonYuan > 0
        ? u"，派奖 %1 元（当期公告）"_s.arg(groupedNumber(ledger.promotionWonYuan))
        : QString();
    const QString difference = promotion + u"，差额 %1 元"_s.arg(signedYuan(ledger.differenceYuan()));
    if (ledger.announcedWonYuan == 0)
        return spent + difference + u"（不含浮动奖）"_s;
    const bool unknownLeft = std::any_of(
        ledger.floatingWins.cbegin(), ledger.floatingWins.cend(), [](qint64 wins) { return wins > 0; });
    return spent + u"，浮动奖金 %1 元（当期公告）"_s.arg(groupedNumber(ledger.announcedWonYuan)) + difference
        + (unknownLeft ? u"（不含未公告的浮动奖）"_s : QString());
}

QString floatingWinsText(const Ledger &ledger)
{
    QStringList parts;
    for (int tier = 1; tier <= kTierCount; ++tier) {
        if (ledger.floatingWins[tier] > 0)
            parts.append(u"%1 %2 注"_s.arg(tierName(tier)).arg(ledger.floatingWins[tier]));
    }
    if (parts.isEmpty())
        return {};
    return parts.join(u'、') + u"（奖金浮动，未计入）"_s;
}

QString chanceText(const Ledger &ledger)
{
    const double expected = ledger.expectedFixedYuan();
    const double perBet = expectedFixedValue().perBetYuan();
    return u"随机投注同样花费平均：固定奖金 %1 元，差额 %2 元（每注 %3 元平均返还 %4 元）"_s
        .arg(tenthsYuan(expected), signedYuan(expected - double(ledger.spentYuan)))
        .arg(groupedNumber(kTicketRules.betPriceYuan))
        .arg(QString::number(perBet, 'f', 3));
}

} // namespace ssq

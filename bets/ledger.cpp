#include "bets/ledger.h"

#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

// "−101": the minus sign a reader expects, not a hyphen.
QString signedYuan(qint64 yuan)
{
    return yuan < 0 ? u"−%1"_s.arg(-yuan) : QString::number(yuan);
}

QString signedYuan(double yuan)
{
    const QString digits = QString::number(std::abs(yuan), 'f', 1);
    return yuan < 0 && digits != u"0.0" ? u"−"_s + digits : digits;
}

} // namespace

void Ledger::add(const Ticket &ticket, const Settlement &settlement)
{
    ++tickets;
    bets += paidBetCount(ticket);
    spentYuan += ticketCost(ticket);
    fixedWonYuan += settlement.fixedYuan;
    for (int tier = 1; tier <= kTierCount; ++tier) {
        if (isFloatingTier(tier))
            floatingWins[tier] += settlement.wins[tier];
    }
}

double Ledger::expectedFixedYuan() const
{
    const ExpectedValue value = expectedFixedValue();
    return double(bets) * double(value.yuanOverOutcomes) / double(value.outcomes);
}

QString ledgerText(const Ledger &ledger)
{
    return u"%1 张票 %2 注，花费 %3 元，固定奖金 %4 元，差额 %5 元（不含浮动奖）"_s.arg(ledger.tickets)
        .arg(ledger.bets)
        .arg(ledger.spentYuan)
        .arg(ledger.fixedWonYuan)
        .arg(signedYuan(ledger.differenceYuan()));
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
        .arg(QString::number(expected, 'f', 1), signedYuan(expected - double(ledger.spentYuan)))
        .arg(kTicketRules.betPriceYuan)
        .arg(QString::number(perBet, 'f', 3));
}

} // namespace ssq

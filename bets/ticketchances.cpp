#include "bets/ticketchances.h"

#include <QLocale>

#include <algorithm>
#include <bit>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

constexpr int kBlueNumbers = kHighestBlue - kLowestBlue + 1;
constexpr RedSet kAllReds = ((RedSet(1) << (kHighestRed + 1)) - 1) & ~RedSet(1);
constexpr BlueSet kAllBlues = ((BlueSet(1) << (kHighestBlue + 1)) - 1) & ~BlueSet(1);

// The `count` lowest numbers of the set: any of them stands for all the
// others, since the ticket treats the numbers of one group alike.
std::uint64_t lowestOf(std::uint64_t set, int count)
{
    std::uint64_t chosen = 0;
    for (; count > 0 && set != 0; --count) {
        chosen |= set & -set;
        set &= set - 1;
    }
    return chosen;
}

// round(numerator / denominator) for positive numbers.
qint64 rounded(qint64 numerator, qint64 denominator)
{
    return (2 * numerator + denominator) / (2 * denominator);
}

} // namespace

TicketChances ticketChances(const Ticket &ticket)
{
    TicketChances chances;
    if (!ticketProblem(ticket).isEmpty())
        return chances;
    chances.draws = choose(kHighestRed, kRedsPerBet) * kBlueNumbers;

    // The reds fall into three groups the ticket treats alike within: its 胆
    // (none but in a 胆拖), its other reds, the reds it does not hold.
    const RedSet dan = ticket.danTuo ? ticket.dan : 0;
    const RedSet others = ticket.reds & ~dan;
    const RedSet outside = kAllReds & ~(dan | others);
    const int danCount = redCount(dan);
    const int otherCount = redCount(others);
    const int outsideCount = redCount(outside);
    const int bluesHeld = blueCount(ticket.blues);
    const int heldBlue = std::countr_zero(ticket.blues);
    const int missedBlue = std::countr_zero(kAllBlues & ~ticket.blues);

    for (int danHit = 0; danHit <= std::min(danCount, kRedsPerBet); ++danHit) {
        for (int otherHit = 0; otherHit <= std::min(otherCount, kRedsPerBet - danHit); ++otherHit) {
            const int outsideHit = kRedsPerBet - danHit - otherHit;
            const qint64 redDraws
                = choose(danCount, danHit) * choose(otherCount, otherHit) * choose(outsideCount, outsideHit);
            if (redDraws == 0)
                continue;
            const RedSet reds
                = lowestOf(dan, danHit) | lowestOf(others, otherHit) | lowestOf(outside, outsideHit);
            for (const bool blueHeld : { true, false }) {
                const qint64 blueDraws = blueHeld ? bluesHeld : kBlueNumbers - bluesHeld;
                if (blueDraws == 0)
                    continue;
                const Settlement settled = settleTicket(ticket, { reds, blueHeld ? heldBlue : missedBlue });
                const qint64 draws = redDraws * blueDraws;
                for (int tier = 1; tier <= kTierCount; ++tier) {
                    if (settled.wins[tier] > 0)
                        chances.drawsWon[tier] += draws;
                }
                if (settled.bestTier() != kNoPrize)
                    chances.drawsWonAny += draws;
            }
        }
    }
    return chances;
}

QString oddsText(qint64 count, qint64 draws)
{
    if (count <= 0 || draws <= 0)
        return u"—"_s;
    if (count >= draws)
        return u"1/1"_s;
    if (const qint64 hundredths = rounded(100 * draws, count); hundredths < 1000)
        return u"1/%1.%2"_s.arg(hundredths / 100).arg(hundredths % 100, 2, 10, QChar(u'0'));
    if (const qint64 tenths = rounded(10 * draws, count); tenths < 1000)
        return u"1/%1.%2"_s.arg(tenths / 10).arg(tenths % 10);
    // Grouped as a Chinese reader writes large numbers in digits.
    return u"1/"_s + QLocale(QLocale::Chinese, QLocale::China).toString(rounded(draws, count));
}

QString chancesLine(const TicketChances &chances)
{
    if (chances.draws == 0)
        return {};
    return u"%1 %2 · 任一奖 %3"_s.arg(tierName(1), oddsText(chances.drawsWon[1], chances.draws),
        oddsText(chances.drawsWonAny, chances.draws));
}

QString chancesDetail(const TicketChances &chances)
{
    if (chances.draws == 0)
        return {};
    // Short lines: the whole text is a tooltip on a narrow window.
    QStringList lines { u"一期开奖中这张票至少一注中该奖的机会："_s };
    for (int tier = 1; tier <= kTierCount; ++tier)
        lines.append(tierName(tier) + u' ' + oddsText(chances.drawsWon[tier], chances.draws));
    lines.append(u"任一奖 "_s + oddsText(chances.drawsWonAny, chances.draws));
    lines.append(u"（按全部 %1 种开奖结果计算）"_s.arg(
        QLocale(QLocale::Chinese, QLocale::China).toString(chances.draws)));
    return lines.join(u'\n');
}

} // namespace ssq

#include "ui/history/drawprizetip.h"

#include "bets/prize.h"
#include "draws/moneytext.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

// The tiers whose amounts float with each draw; the others pay what the
// rules say, which the page has no need to repeat.
constexpr int kTipTiers = 2;

QString yuan(qint64 amount)
{
    return groupedNumber(amount) + u" 元"_s;
}

QString tierLine(int tier, const DrawPrizeTier &announced)
{
    QStringList parts;
    if (announced.winners)
        parts.append(u"%1 注"_s.arg(*announced.winners));
    // A tier nobody won announces 0, which is no amount per bet.
    if (announced.amount && announced.winners != 0)
        parts.append(u"每注 "_s + yuan(*announced.amount));
    return parts.isEmpty() ? QString() : tierName(tier) + u' ' + parts.join(u' ');
}

} // namespace

QString drawPrizeTip(const DrawPrizes &prizes)
{
    QStringList money;
    if (prizes.sales)
        money.append(u"销售额 "_s + yuan(*prizes.sales));
    if (prizes.pool)
        money.append(u"奖池 "_s + yuan(*prizes.pool));
    QStringList lines;
    if (!money.isEmpty())
        lines.append(money.join(u" · "_s));
    for (int tier = 1; tier <= kTipTiers; ++tier) {
        if (const QString line = tierLine(tier, prizes.tiers[tier - 1]); !line.isEmpty())
            lines.append(line);
    }
    return lines.join(u'\n');
}

} // namespace ssq

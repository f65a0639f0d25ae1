#include "ui/tray/drawnotification.h"

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

// "五等奖 10 元", "一等奖（奖金浮动）".
QString prizeText(int tier)
{
    return isFloatingTier(tier) ? tierName(tier) + u"（奖金浮动）"_s : tierName(tier) + u' ' + tierAmount(tier);
}

QString betsText(const NewsOutcome &outcome)
{
    const QString unit = outcome.tickets ? u"张"_s : u"注"_s;
    if (outcome.count == 1) {
        const QString one = outcome.tickets ? u"你的这张票"_s : u"你的这注"_s;
        return outcome.winning > 0 ? one + u"中"_s + prizeText(outcome.bestTier) : one + u"未中奖"_s;
    }
    const QString all = outcome.tickets ? u"你的 %1 张票"_s.arg(outcome.count) : u"你的 %1 注"_s.arg(outcome.count);
    if (outcome.winning == 0)
        return all + u"均未中奖"_s;
    return all + u"中 %1 %2中奖，最高%3"_s.arg(outcome.winning).arg(unit, prizeText(outcome.bestTier));
}

} // namespace

QString drawNotificationText(const NewsOutcome &outcome)
{
    return u"%1 期开奖：%2 · %3"_s.arg(outcome.drawIssue, betText(outcome.drawNumbers), betsText(outcome));
}

} // namespace ssq

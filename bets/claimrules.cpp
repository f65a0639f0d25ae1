#include "bets/claimrules.h"

#include "draws/publicholidays.h"

#include <QLocale>

#include <utility>

namespace ssq {

namespace {

QString yuan(qint64 fen)
{
    const QLocale locale(QLocale::English); // thousands with commas, whatever the system's locale
    if (fen % 100 == 0)
        return locale.toString(fen / 100);
    return locale.toString(double(fen) / 100.0, 'f', 2);
}

} // namespace

ClaimDeadline claimDeadline(const QDate &drawDate)
{
    ClaimDeadline deadline { drawDate.addDays(kClaimDays - 1) };
    if (isPublicHoliday(deadline.lastDay)) {
        deadline.extended = true;
        do
            deadline.lastDay = deadline.lastDay.addDays(1);
        while (!isWorkingDay(deadline.lastDay));
    }
    return deadline;
}

QString claimDeadlineText(const QDate &drawDate, const QDate &today)
{
    const ClaimDeadline deadline = claimDeadline(drawDate);
    const qint64 daysLeft = today.daysTo(deadline.lastDay);
    if (daysLeft < 0)
        return QStringLiteral("已过兑奖期");
    const QString day = deadline.lastDay.toString(Qt::ISODate);
    const QString left = daysLeft == 0 ? QStringLiteral("今天截止") : QStringLiteral("还有 %1 天").arg(daysLeft);
    return QStringLiteral("兑奖截止 %1%2，%3（以兑奖地公告为准）")
        .arg(day, deadline.extended ? QStringLiteral("（节假日顺延）") : QString(), left);
}

qint64 afterTaxFen(qint64 prize)
{
    return prize > kTaxFreePrize ? prize * 80 : prize * 100;
}

QString afterTaxText(qint64 prize, qint64 bets)
{
    if (prize <= kTaxFreePrize || bets <= 0)
        return {};
    return QStringLiteral("税后 %1 元").arg(yuan(afterTaxFen(prize) * bets));
}

} // namespace ssq

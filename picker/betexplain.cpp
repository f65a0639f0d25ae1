#include "picker/betexplain.h"

#include "picker/frequencychart.h"

#include "draws/betnumbers.h"

using namespace Qt::StringLiterals;

namespace ssq {

QString emptyBallHint()
{
    return u"双击任一球或按空格键，选一注号码"_s;
}

QString redBallExplanation(const QString &redText, const NumberGroups &groups)
{
    const int number = numberValue(redText);
    if (number == 0)
        return {};
    const Heat heat = groups.hot.contains(number) ? Heat::Hot
        : groups.warm.contains(number)            ? Heat::Warm
                                                  : Heat::Cold;
    return u"%1 · 近%2期出现 %3 次"_s.arg(heatName(heat)).arg(kGroupRows).arg(groups.counts[number]);
}

QString blueBallExplanation(const QStringList &blueChoices)
{
    return u"近%1期蓝球 %2 中随机选出"_s.arg(kBlueRows).arg(blueChoices.join(u' '));
}

QString ballAccessibleName(int index, const QString &text)
{
    const QString shown = text.isEmpty() ? u"未选"_s : text;
    if (index < kRedsPerBet)
        return u"红球 %1：%2"_s.arg(index + 1).arg(shown);
    return u"蓝球：%1"_s.arg(shown);
}

QString betCopyText(const QStringList &reds, const QString &blue)
{
    return reds.join(u' ') + u'+' + blue;
}

QString drawRowCopyText(const QString &issue, const QString &date, const QString &reds, const QString &blue)
{
    if (issue.isEmpty() && reds.isEmpty())
        return {};
    return issue + u' ' + date + u' ' + reds + u'+' + blue;
}

} // namespace ssq

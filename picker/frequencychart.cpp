#include "picker/frequencychart.h"

#include <QList>

#include <algorithm>

namespace ssq {

FrequencyChart frequencyChart(const QStringList &tableReds, const QStringList &tableBlues)
{
    const NumberGroups groups = groupNumbers(tableReds);
    FrequencyChart chart;
    chart.highestCount = groups.highestCount;
    const auto rowsEnd = tableReds.cbegin() + std::min<qsizetype>(tableReds.size(), kGroupRows);
    chart.hasDraws = std::any_of(
        tableReds.cbegin(), rowsEnd, [](const QString &reds) { return !reds.trimmed().isEmpty(); });
    chart.c = groups.threshold;
    for (int number = kLowestRed; number <= kHighestRed; ++number) {
        RedFrequency &red = chart.reds[number - kLowestRed];
        red.number = number;
        red.count = groups.counts[number];
        const bool inWarm = groups.warm.contains(number);
        const bool inCold = groups.cold.contains(number);
        if (groups.hot.contains(number)) {
            red.heat = Heat::Hot;
            red.toppedUp = inWarm || inCold;
        } else {
            red.heat = inWarm ? Heat::Warm : Heat::Cold;
        }
    }
    chart.newestBlues = tableBlues.mid(0, kBlueRows);
    return chart;
}

QString heatName(Heat heat)
{
    switch (heat) {
    case Heat::Hot:
        return QStringLiteral("热码");
    case Heat::Warm:
        return QStringLiteral("温码");
    case Heat::Cold:
        break;
    }
    return QStringLiteral("冷码");
}

QString redFrequencyText(const RedFrequency &red)
{
    QString text = QStringLiteral("%1 · %2 · 近%3期出现 %4 次")
                       .arg(numberText(red.number), heatName(red.heat))
                       .arg(kGroupRows)
                       .arg(red.count);
    if (red.toppedUp)
        text += QStringLiteral("（补入热码）");
    return text;
}

QString frequencyChartSummary(const FrequencyChart &chart)
{
    if (chart.isEmpty())
        return QStringLiteral("开奖历史尚未载入");

    QStringList parts;
    parts.append(QStringLiteral("近%1期红球出现次数").arg(kGroupRows));
    for (Heat heat : { Heat::Hot, Heat::Warm, Heat::Cold }) {
        QList<RedFrequency> members;
        for (const RedFrequency &red : chart.reds) {
            if (red.heat == heat)
                members.append(red);
        }
        if (members.isEmpty())
            continue;
        std::stable_sort(members.begin(), members.end(),
            [](const RedFrequency &a, const RedFrequency &b) { return a.count > b.count; });
        QStringList numbers;
        for (const RedFrequency &red : std::as_const(members))
            numbers.append(QStringLiteral("%1（%2次）").arg(numberText(red.number)).arg(red.count));
        parts.append(heatName(heat) + QStringLiteral(" %1 个：").arg(members.size()) + numbers.join(u' '));
    }
    parts.append(QStringLiteral("温码线 c = %1，热码线 2c = %2").arg(chart.c).arg(2 * chart.c));
    QStringList blues;
    for (const QString &blue : chart.newestBlues) {
        if (!blue.isEmpty())
            blues.append(blue);
    }
    parts.append(QStringLiteral("近%1期蓝球：").arg(kBlueRows) + blues.join(u' '));
    return parts.join(QStringLiteral("。")) + QStringLiteral("。");
}

} // namespace ssq

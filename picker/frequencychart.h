#pragma once

#include "picker/groups.h"

#include <QString>
#include <QStringList>

#include <array>

// What the 冷热分布 chart shows: the red numbers' counts and groups, taken
// from the same groups the generator draws from, and the newest blue numbers.
namespace ssq {

enum class Heat { Hot, Warm, Cold };

struct RedFrequency {
    int number = 0; // 1 to 33
    int count = 0; // how many of table rows 0 to 29 hold it
    // Its group. A number the hot group was topped up with is hot, as the
    // generator takes it; `toppedUp` tells it apart from one hot by its count.
    Heat heat = Heat::Cold;
    bool toppedUp = false;
};

struct FrequencyChart {
    std::array<RedFrequency, kHighestRed> reds {}; // 01 first
    int highestCount = 0;
    // Warm holds the counts above c, hot the counts above 2c.
    int c = 0;
    // The blue texts of table rows 0 to 5, row 0 (the newest draw) first.
    // Fewer when the table holds fewer rows.
    QStringList newestBlues;

    // Some red text of rows 0 to 29 is not blank: the table shows draws.
    bool hasDraws = false;

    // The table shows no draws yet, as before its first fill.
    bool isEmpty() const { return !hasDraws; }
};

// The chart of a table, from its red texts and blue texts (row 0 the newest
// draw). The groups are groupNumbers(tableReds), the ones make_groups gives.
FrequencyChart frequencyChart(const QStringList &tableReds, const QStringList &tableBlues);

// The chart in words, for a screen reader: each group with its numbers,
// highest count first, the two thresholds, and the newest blue numbers.
QString frequencyChartSummary(const FrequencyChart &chart);

// The short names of the groups: "热码", "温码", "冷码".
QString heatName(Heat heat);

// One number's line: "05 · 热码 · 近30期出现 9 次", with "（补入热码）"
// after a number that is hot by the top-up.
QString redFrequencyText(const RedFrequency &red);

} // namespace ssq

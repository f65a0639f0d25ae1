#pragma once

#include "draws/rednumbers.h"

#include <QString>

// The 形态 of a draw's six red numbers: the values the trend chart shows at
// the right of each row.
namespace ssq {

struct DrawShape {
    int sum = 0; // 和值: the sum of the six
    int span = 0; // 跨度: largest less smallest
    int odd = 0; // 奇偶比 odd : even
    int even = 0;
    int big = 0; // 大小比 big (17–33) : small (01–16)
    int small = 0;
    int zone1 = 0; // 三区比: 01–11 : 12–22 : 23–33
    int zone2 = 0;
    int zone3 = 0;
    // AC值: how many different differences the 15 pairs of the six have, less 5.
    int ac = 0;
    // 连号: how many of the five gaps between neighbours are 1 (04 05 06 has 2).
    int consecutive = 0;
    // 重号: how many of the six the draw before held; -1 for the oldest draw,
    // which has none before it.
    int repeats = -1;
};

// `previous` is the red set of the draw before, or 0 when there is none.
DrawShape drawShape(RedSet reds, RedSet previous);

// "3:3", "2:3:1": counts joined by colons, as the chart prints ratios.
QString ratioText(std::initializer_list<int> counts);

} // namespace ssq

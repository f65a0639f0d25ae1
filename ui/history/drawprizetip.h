#pragma once

#include "draws/drawprizes.h"

#include <QString>

namespace ssq {

// What the history page tells of a draw's announcement when its row is
// pointed at:
//
//     销售额 380,012,345 元 · 奖池 2,345,678,901 元
//     一等奖 5 注 每注 6,841,671 元
//     二等奖 120 注 每注 182,705 元
//
// Each part only where it is known; a tier without winners has no amount
// ("一等奖 0 注"). Empty when nothing of these is known.
QString drawPrizeTip(const DrawPrizes &prizes);

} // namespace ssq

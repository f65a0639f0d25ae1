#pragma once

#include "bets/newsoutcome.h"

#include <QString>

namespace ssq {

// What the desktop notification of 开奖提醒 says of a draw that came in while
// the window was away, on one line: the draw, then the kept bets.
//   "2026145 期开奖：01 04 16 22 26 31+04 · 你的 3 张票中 1 张中奖，最高五等奖 10 元"
//   "2026145 期开奖：01 04 16 22 26 31+04 · 你的 3 张票均未中奖"
// Bets without a ticket among them are counted in 注; one alone is "这注"
// or "这张票". A floating tier has no amount: "最高一等奖（奖金浮动）".
QString drawNotificationText(const NewsOutcome &outcome);

} // namespace ssq

#pragma once

#include "draws/nextdraw.h"

#include <QDateTime>
#include <QTime>

#include <optional>

// While the program runs on a draw day's evening, it looks for that night's
// draw by itself: from 21:30 China time, a quarter of an hour after the draw,
// an update every 10 minutes until the draw is in the history, up to 23:30.
namespace ssq::resultwatch {

inline const QTime kFrom { 21, 30 };
inline const QTime kUntil { 23, 30 };
inline constexpr int kEverySeconds = 10 * 60;

struct Step {
    // Start an update now.
    bool update = false;
    // When the answer may change without the history changing: the next
    // look is due then at the latest. In China time.
    QDateTime lookAgainAt;
};

// At `now` (any zone), with `newest` the newest draw held (nothing for an
// empty history) and `lastStart` the start of the last update made for it
// (invalid when none). Starts fall on 21:30, 21:40 … 23:20 when the clock
// is read at those moments, 10 minutes after the last one otherwise; none
// once the draw is in. A last start later than `now`, left by a clock set
// back, is no reason to wait.
Step step(const QDateTime &now, const std::optional<HeldDraw> &newest, const QDateTime &lastStart);

} // namespace ssq::resultwatch

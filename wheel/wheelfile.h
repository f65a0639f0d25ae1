#pragma once

#include "wheel/poolmask.h"
#include "wheel/wheelpromise.h"

#include <QString>
#include <QStringView>

#include <vector>

// The text of a stored wheel: a comment line with the promise, the pool, the
// size and the lower bound, then one bet a line as its places in the pool,
// 1 to v: "1 2 3 4 5 6". Lines starting with "#" are comments.
namespace ssq {

// "wheel-v10-m5-t5.txt".
QString wheelFileName(int poolSize, WheelPromise promise);

// The text of the wheel, a comment line first and a line end after each bet.
QString wheelFileText(int poolSize, WheelPromise promise, const std::vector<PoolMask> &bets);

struct WheelFileReading {
    std::vector<PoolMask> bets;
    QString error; // "第 3 行：…"; empty when every line was read
};

// The bets of a text over a pool of `poolSize`: six different places 1 to
// poolSize a line, separated by spaces. The first line that is no bet
// stops the reading with nothing read.
WheelFileReading readWheelFile(QStringView text, int poolSize);

} // namespace ssq

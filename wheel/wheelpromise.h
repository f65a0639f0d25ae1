#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// What a wheel (旋转矩阵) promises the player: "中m保t", whenever m of the six
// drawn reds are in the pool, at least one bet holds t of those m.
namespace ssq {

struct WheelPromise {
    int m = 6; // drawn reds in the pool
    int t = 5; // of them, in one bet at least

    friend bool operator==(const WheelPromise &, const WheelPromise &) = default;
};

// The promises a wheel is made for, the strongest of each m first.
inline constexpr std::array<WheelPromise, 6> kWheelPromises { {
    { 6, 5 },
    { 6, 4 },
    { 6, 3 },
    { 5, 5 },
    { 5, 4 },
    { 4, 4 },
} };

// One of kWheelPromises.
bool isWheelPromise(WheelPromise promise);

// "中6保5".
QString promiseName(WheelPromise promise);

// The promise in a player's words, one line: for 中6保5 "开出的 6 个红球都在号码池中时，
// 至少有一注中 5 个红球".
QString promiseExplanation(WheelPromise promise);

// "6:5" (also "6：5" and "中6保5"), as a command line or a file names a promise;
// nothing for a text that names none of kWheelPromises.
std::optional<WheelPromise> readPromise(QStringView text);

// "6:5", what readPromise reads back.
QString promiseCode(WheelPromise promise);

} // namespace ssq

#include "wheel/wheelbounds.h"

#include "bets/ticket.h"
#include "wheel/poolmask.h"

#include <algorithm>

namespace ssq {

namespace {

constexpr int kPlacesPerBet = 6;

qint64 ceilDiv(qint64 numerator, qint64 denominator)
{
    return (numerator + denominator - 1) / denominator;
}

} // namespace

int schonheimBound(int v, int k, int t)
{
    if (t <= 0 || k <= 0 || v < k || k < t)
        return t <= 0 ? 1 : 0;
    // Innermost first: the covering of single points of v − t + 1 by blocks
    // of k − t + 1, then one point and one block size more each time.
    qint64 bound = 1;
    for (int i = t - 1; i >= 0; --i)
        bound = ceilDiv(qint64(v - i) * bound, k - i);
    return int(bound);
}

int countingBound(int poolSize, WheelPromise promise)
{
    qint64 heldByOne = 0;
    for (int j = promise.t; j <= std::min(promise.m, kPlacesPerBet); ++j)
        heldByOne += choose(kPlacesPerBet, j) * choose(poolSize - kPlacesPerBet, promise.m - j);
    if (heldByOne == 0)
        return 0;
    return int(ceilDiv(choose(poolSize, promise.m), heldByOne));
}

int wheelLowerBound(int poolSize, WheelPromise promise)
{
    if (poolSize < kSmallestPool || poolSize > kLargestPool || !isWheelPromise(promise))
        return 0;
    const int counted = countingBound(poolSize, promise);
    if (promise.m == promise.t)
        return std::max(counted, schonheimBound(poolSize, kPlacesPerBet, promise.t));
    return counted;
}

} // namespace ssq

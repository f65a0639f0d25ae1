#include "wheel/storedwheels.h"

#include "wheel/wheelfile.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace ssq {

QString storedWheelPath(int poolSize, WheelPromise promise)
{
    return u":/wheels/"_s + wheelFileName(poolSize, promise);
}

std::vector<PoolMask> storedWheel(int poolSize, WheelPromise promise)
{
    if (poolSize < kSmallestPool || poolSize > kLargestPool || !isWheelPromise(promise))
        return {};
    QFile file(storedWheelPath(poolSize, promise));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return readWheelFile(QString::fromUtf8(file.readAll()), poolSize).bets;
}

} // namespace ssq

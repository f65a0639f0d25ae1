#include "wheel/wheelpromise.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ssq {

bool isWheelPromise(WheelPromise promise)
{
    return std::find(kWheelPromises.begin(), kWheelPromises.end(), promise) != kWheelPromises.end();
}

QString promiseName(WheelPromise promise)
{
    return u"中%1保%2"_s.arg(promise.m).arg(promise.t);
}

QString promiseExplanation(WheelPromise promise)
{
    // With all six drawn reds in the pool every red of a bet that matches is
    // one of them; with fewer, the promise counts only those in the pool.
    if (promise.m == 6)
        return u"开出的 6 个红球都在号码池中时，至少有一注中 %1 个红球"_s.arg(promise.t);
    return u"开出的红球至少有 %1 个在号码池中时，至少有一注中其中 %2 个红球"_s.arg(promise.m).arg(promise.t);
}

std::optional<WheelPromise> readPromise(QStringView text)
{
    QStringView rest = text.trimmed();
    if (rest.startsWith(u'中'))
        rest = rest.mid(1);
    if (rest.size() != 3 || !rest[0].isDigit() || !rest[2].isDigit())
        return std::nullopt;
    const QChar separator = rest[1];
    if (separator != u':' && separator != u'：' && separator != u'保')
        return std::nullopt;
    // 中…保 belong together, and so do the bare digits and a colon.
    if ((separator == u'保') != text.trimmed().startsWith(u'中'))
        return std::nullopt;
    const WheelPromise promise { rest[0].digitValue(), rest[2].digitValue() };
    if (!isWheelPromise(promise))
        return std::nullopt;
    return promise;
}

QString promiseCode(WheelPromise promise)
{
    return u"%1:%2"_s.arg(promise.m).arg(promise.t);
}

} // namespace ssq

#include "wheel/wheelfile.h"

#include "wheel/wheelbounds.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

constexpr int kPlacesPerBet = 6;

} // namespace

QString wheelFileName(int poolSize, WheelPromise promise)
{
    return u"wheel-v%1-m%2-t%3.txt"_s.arg(poolSize).arg(promise.m).arg(promise.t);
}

QString wheelFileText(int poolSize, WheelPromise promise, const std::vector<PoolMask> &bets)
{
    QString text = u"# %1，%2 个红球的号码池，%3 注（下界 %4 注）\n"_s.arg(promiseName(promise))
                       .arg(poolSize)
                       .arg(bets.size())
                       .arg(wheelLowerBound(poolSize, promise));
    for (const PoolMask bet : bets) {
        QStringList places;
        for (int place = 0; place < poolSize; ++place) {
            if (bet & (PoolMask(1) << place))
                places.append(QString::number(place + 1));
        }
        text += places.join(u' ') + u'\n';
    }
    return text;
}

WheelFileReading readWheelFile(QStringView text, int poolSize)
{
    WheelFileReading reading;
    int lineNumber = 0;
    for (const QStringView line : text.split(u'\n')) {
        ++lineNumber;
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        PoolMask bet = 0;
        int count = 0;
        for (const QStringView field : trimmed.split(u' ', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int place = field.toInt(&ok);
            if (!ok || place < 1 || place > poolSize || (bet & (PoolMask(1) << (place - 1)))) {
                reading.bets.clear();
                reading.error = u"第 %1 行：“%2”不是 1 到 %3 中未用过的位置"_s.arg(lineNumber)
                                    .arg(field.toString())
                                    .arg(poolSize);
                return reading;
            }
            bet |= PoolMask(1) << (place - 1);
            ++count;
        }
        if (count != kPlacesPerBet) {
            reading.bets.clear();
            reading.error = u"第 %1 行有 %2 个位置，应为 6 个"_s.arg(lineNumber).arg(count);
            return reading;
        }
        reading.bets.push_back(bet);
    }
    return reading;
}

} // namespace ssq

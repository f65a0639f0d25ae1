#include "trend/drawshape.h"

#include "picker/filters.h"

#include <QStringList>

#include <bit>
#include <vector>

namespace ssq {

namespace {

constexpr int kHighestSmall = 16;
constexpr int kHighestZone1 = 11;
constexpr int kHighestZone2 = 22;

} // namespace

DrawShape drawShape(RedSet reds, RedSet previous)
{
    DrawShape shape;
    std::vector<int> values;
    for (RedSet rest = reds; rest != 0; rest &= rest - 1)
        values.push_back(std::countr_zero(rest));
    if (values.empty())
        return shape;

    // The counts the picker's filters judge by come from the filters' own
    // functions.
    shape.sum = redSum(reds);
    shape.even = evenCount(reds);
    shape.odd = int(values.size()) - shape.even;
    if (previous != 0)
        shape.repeats = repeatCount(reds, previous);

    shape.span = values.back() - values.front();
    std::uint64_t differences = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int n = values[i];
        shape.small += n <= kHighestSmall;
        shape.zone1 += n <= kHighestZone1;
        shape.zone2 += n > kHighestZone1 && n <= kHighestZone2;
        for (std::size_t j = i + 1; j < values.size(); ++j)
            differences |= std::uint64_t(1) << (values[j] - n);
        if (i > 0 && n - values[i - 1] == 1)
            ++shape.consecutive;
    }
    shape.big = int(values.size()) - shape.small;
    shape.zone3 = int(values.size()) - shape.zone1 - shape.zone2;
    shape.ac = std::popcount(differences) - (int(values.size()) - 1);
    return shape;
}

QString ratioText(std::initializer_list<int> counts)
{
    QStringList parts;
    for (int count : counts)
        parts.append(QString::number(count));
    return parts.join(u':');
}

} // namespace ssq

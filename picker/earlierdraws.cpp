#include "picker/earlierdraws.h"

#include "draws/betnumbers.h"
#include "draws/drawline.h"

#include <QStringView>

#include <algorithm>

namespace ssq {

namespace {

constexpr qsizetype kRedTextLength = drawline::kRedsLength; // six two-digit texts and five spaces

// Spots that could hold a candidate red text. In a line of the draw-line
// shape (hasDrawLineShape: its length, with ":", "…" and "+" at their places)
// those three characters leave only one stretch of 17 characters free: the
// red field. A candidate red text holds digits and spaces only, so in such a
// line it can stand there or nowhere. Other lines are searched at every
// position.

// The set whose red text is exactly `window` (17 characters), or 0 when no
// candidate's red text reads like that.
RedSet setOfRedText(QStringView window)
{
    RedSet set = 0;
    int previous = 0;
    for (int i = 0; i < kRedsPerBet; ++i) {
        if (i > 0 && window[3 * i - 1] != u' ')
            return 0;
        const int value = numberValue(window.sliced(3 * i, 2));
        if (value <= previous) // not a number text, or not ascending
            return 0;
        set |= redBit(value);
        previous = value;
    }
    return set;
}

// A candidate red text holds no line break, so it occurs in the joined
// history text exactly when it occurs within one line.
std::shared_ptr<const std::vector<RedSet>> indexOf(const QStringList &lines)
{
    auto index = std::make_shared<std::vector<RedSet>>();
    index->reserve(lines.size());
    for (const QString &line : lines) {
        const QStringView view(line);
        if (hasDrawLineShape(view)) {
            if (const RedSet set = setOfRedText(drawline::redsField(view)))
                index->push_back(set);
            continue;
        }
        for (qsizetype at = 0; at + kRedTextLength <= view.size(); ++at) {
            if (const RedSet set = setOfRedText(view.sliced(at, kRedTextLength)))
                index->push_back(set);
        }
    }
    std::sort(index->begin(), index->end());
    index->erase(std::unique(index->begin(), index->end()), index->end());
    return index;
}

// The list last indexed on this thread. Holding a copy keeps its data shared,
// so a caller's list with the same data pointer and size is the same list
// with the same content: any change would have detached it first.
struct IndexCache {
    QStringList lines;
    std::shared_ptr<const std::vector<RedSet>> index;
};

thread_local IndexCache lastIndexed;

} // namespace

EarlierDraws::EarlierDraws(const QStringList &lines)
{
    IndexCache &cache = lastIndexed;
    if (!cache.index || cache.lines.constData() != lines.constData() || cache.lines.size() != lines.size()) {
        cache.index = indexOf(lines);
        cache.lines = lines;
    }
    m_index = cache.index;
}

bool EarlierDraws::contains(RedSet candidate) const
{
    return std::binary_search(m_index->begin(), m_index->end(), candidate);
}

} // namespace ssq

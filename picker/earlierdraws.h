#pragma once

#include "draws/rednumbers.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace ssq {

// Filter 9: does a candidate's red text occur in the history text? The
// answer equals a substring search in the joined history text for any lines
// whatever, not only for draw records. It comes from an index of every spot in
// the lines that reads like a candidate red text. Building the index reads
// every line, which costs more than the rest of a request, so the index of the
// list last asked about is kept per thread and used again while the caller
// passes the same, unchanged list: same shared data, which Qt's copy-on-write
// keeps unchanged for as long as the kept copy shares it.
class EarlierDraws {
public:
    explicit EarlierDraws(const QStringList &lines);

    bool contains(RedSet candidate) const;

    // Every set whose red text occurs in the history text, ascending, each
    // once.
    const std::vector<RedSet> &sets() const { return *m_index; }

private:
    std::shared_ptr<const std::vector<RedSet>> m_index; // sorted
};

} // namespace ssq

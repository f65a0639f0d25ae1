#pragma once

#include "picker/rednumbers.h"

#include <QString>
#include <QStringList>

#include <vector>

// The nine candidate filters, applied in the order the help page lists them:
// 和值、奇偶、012路、连号、位差、头数、尾数、重号、历史.
namespace ssq {

// The filter that rejects a candidate, numbered 1 to 9 in the order of
// evaluation.
enum class Filter {
    None = 0,    // the candidate passes all nine
    Sum,         // 和值: 75 <= sum <= 129
    OddEven,     // 奇偶: 2 to 4 even values
    Residues,    // 012路: no residue class mod 3 holds more than 4 values
    EqualGaps,   // 连号: no gap value shared by more than 3 of the 5 gaps
    GapSizes,    // 位差: 3-4 small (1-6), at most 1 medium (7-10), at most 1 large (11+)
    TensDigits,  // 头数: no first character shared by more than 3 texts
    UnitsDigits, // 尾数: no second character shared by more than 2 texts
    Repeats,     // 重号: 1 to 3 of the six texts occur in the newest red text
    History,     // 历史: the candidate red text occurs in no history line
    NotACandidate = 100, // the input is not six ascending number texts
};

// A candidate: six distinct number texts "01" to "33" in ascending order.
// `newestReds` is the red text of table row 0; `history` the history list's
// lines, which filter 9 searches as one text, each line followed by CR LF.
// Filters are evaluated in order and the first failure decides; anything other
// than a candidate is rejected as NotACandidate.
Filter rejectingFilter(const QStringList &candidate, const QString &newestReds,
                       const QStringList &history);
bool pass_filters(const QStringList &candidate, const QString &newestReds, const QStringList &history);

// One filter alone, whatever the others say. False for anything other than a
// candidate, and for Filter::None.
bool passesFilter(Filter filter, const QStringList &candidate, const QString &newestReds,
                  const QStringList &history);

// The candidate's numbers as a set, or 0 when it is not a candidate.
RedSet candidateSet(const QStringList &candidate);

// Filter 9 for one request: does a candidate's red text occur in the history
// text? The answer equals a substring search in the joined history text for
// any lines whatever, not only for draw records. The first few questions are
// answered by scanning the lines; after that an index of every spot in the
// lines that reads like a candidate red text is built once and used.
class EarlierDraws
{
public:
    explicit EarlierDraws(const QStringList &lines);

    bool contains(RedSet candidate);

private:
    bool scanLines(RedSet candidate) const;
    void buildIndex();

    QStringList m_lines;
    std::vector<RedSet> m_index; // sorted
    bool m_indexed = false;
    int m_scans = 0;
};

// The filters on a set of six red numbers; `newest` is the set of numbers
// whose texts occur in the newest red text (numbersInText).
Filter rejectingFilter(RedSet candidate, RedSet newest, EarlierDraws &history);

} // namespace ssq

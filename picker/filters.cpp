#include "picker/filters.h"

#include <QStringView>

#include <algorithm>
#include <array>

namespace ssq {

namespace {

constexpr int kCandidateSize = 6;
constexpr qsizetype kRedTextLength = 17; // six two-digit texts and five spaces

// Sets of numbers sharing a property, indexed by that property.
template<int N, typename Key>
constexpr std::array<RedSet, N> setsBy(Key key)
{
    std::array<RedSet, N> sets {};
    for (int n = kLowestRed; n <= kHighestRed; ++n)
        sets[key(n)] |= redBit(n);
    return sets;
}

constexpr auto kByParity = setsBy<2>([](int n) { return n % 2; });
constexpr auto kByResidue = setsBy<3>([](int n) { return n % 3; });
constexpr auto kByTensDigit = setsBy<4>([](int n) { return n / 10; });
constexpr auto kByUnitsDigit = setsBy<10>([](int n) { return n % 10; });

template<std::size_t N>
bool anyMoreThan(RedSet candidate, const std::array<RedSet, N> &sets, int limit)
{
    return std::any_of(sets.begin(), sets.end(), [&](RedSet s) { return redCount(candidate & s) > limit; });
}

// Spots that could hold a candidate red text. In a line of the draw-record
// shape (39 characters with ":" at 7, "…" at 18 and "+" at 36) those three
// characters leave only one stretch of 17 characters free: the red field at
// 19. A candidate red text holds digits and spaces only, so it can occur in
// such a line there or nowhere.
constexpr qsizetype kRecordLength = 39;
constexpr qsizetype kRecordRedsAt = 19;

bool hasRecordShape(QStringView line)
{
    return line.size() == kRecordLength && line[7] == u':' && line[18] == QChar(0x2026)
        && line[36] == u'+';
}

// The set whose red text is exactly `window` (17 characters), or 0 when no
// candidate red text reads like that.
RedSet setOfRedText(QStringView window)
{
    RedSet set = 0;
    int previous = 0;
    for (int i = 0; i < kCandidateSize; ++i) {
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

void fillRedText(RedSet candidate, char16_t (&text)[kRedTextLength])
{
    qsizetype at = 0;
    for (RedSet rest = candidate; rest != 0; rest &= rest - 1) {
        const int number = std::countr_zero(rest);
        if (at > 0)
            text[at++] = u' ';
        text[at++] = char16_t(u'0' + number / 10);
        text[at++] = char16_t(u'0' + number % 10);
    }
}

} // namespace

RedSet candidateSet(const QStringList &candidate)
{
    if (candidate.size() != kCandidateSize)
        return 0;
    RedSet set = 0;
    int previous = 0;
    for (const QString &text : candidate) {
        const int value = numberValue(text);
        if (value <= previous)
            return 0;
        set |= redBit(value);
        previous = value;
    }
    return set;
}

EarlierDraws::EarlierDraws(const QStringList &lines)
    : m_lines(lines)
{
}

bool EarlierDraws::contains(RedSet candidate)
{
    // A request usually asks once or twice; a full index costs more than a
    // few scans and pays off only when many candidates are asked about.
    constexpr int kScansBeforeIndex = 4;
    if (!m_indexed && m_scans < kScansBeforeIndex) {
        ++m_scans;
        return scanLines(candidate);
    }
    if (!m_indexed)
        buildIndex();
    return std::binary_search(m_index.begin(), m_index.end(), candidate);
}

bool EarlierDraws::scanLines(RedSet candidate) const
{
    char16_t text[kRedTextLength];
    fillRedText(candidate, text);
    const QStringView needle(text, kRedTextLength);
    // The candidate red text holds no line break, so a hit in the joined
    // history text lies within one line.
    for (const QString &line : m_lines) {
        const QStringView view(line);
        if (hasRecordShape(view)) {
            if (view[kRecordRedsAt] == needle[0] && view.sliced(kRecordRedsAt, kRedTextLength) == needle)
                return true;
        } else if (view.contains(needle)) {
            return true;
        }
    }
    return false;
}

void EarlierDraws::buildIndex()
{
    m_index.clear();
    m_index.reserve(m_lines.size());
    for (const QString &line : m_lines) {
        const QStringView view(line);
        if (hasRecordShape(view)) {
            if (const RedSet set = setOfRedText(view.sliced(kRecordRedsAt, kRedTextLength)))
                m_index.push_back(set);
            continue;
        }
        for (qsizetype at = 0; at + kRedTextLength <= view.size(); ++at) {
            if (const RedSet set = setOfRedText(view.sliced(at, kRedTextLength)))
                m_index.push_back(set);
        }
    }
    std::sort(m_index.begin(), m_index.end());
    m_indexed = true;
}

namespace {

// What the filters look at, worked out once per candidate.
struct Facts
{
    RedSet set = 0;
    std::array<int, kCandidateSize> values {};
    std::array<int, kCandidateSize - 1> gaps {};
    int sum = 0;
};

Facts factsOf(RedSet candidate)
{
    Facts facts;
    facts.set = candidate;
    int at = 0;
    for (RedSet rest = candidate; rest != 0 && at < kCandidateSize; rest &= rest - 1) {
        facts.values[at] = std::countr_zero(rest);
        facts.sum += facts.values[at];
        ++at;
    }
    for (int i = 0; i + 1 < kCandidateSize; ++i)
        facts.gaps[i] = facts.values[i + 1] - facts.values[i];
    return facts;
}

bool passes(Filter filter, const Facts &facts, RedSet newest, EarlierDraws &history)
{
    switch (filter) {
    case Filter::Sum:
        return facts.sum >= 75 && facts.sum <= 129;
    case Filter::OddEven: {
        const int evens = redCount(facts.set & kByParity[0]);
        return evens >= 2 && evens <= 4;
    }
    case Filter::Residues:
        return !anyMoreThan(facts.set, kByResidue, 4);
    case Filter::EqualGaps:
        return std::none_of(facts.gaps.begin(), facts.gaps.end(), [&](int gap) {
            return std::count(facts.gaps.begin(), facts.gaps.end(), gap) > 3;
        });
    case Filter::GapSizes: {
        int small = 0;
        int medium = 0;
        int large = 0;
        for (int gap : facts.gaps) {
            if (gap <= 6)
                ++small;
            else if (gap <= 10)
                ++medium;
            else
                ++large;
        }
        return small >= 3 && small <= 4 && medium <= 1 && large <= 1;
    }
    case Filter::TensDigits:
        return !anyMoreThan(facts.set, kByTensDigit, 3);
    case Filter::UnitsDigits:
        return !anyMoreThan(facts.set, kByUnitsDigit, 2);
    case Filter::Repeats: {
        const int repeats = redCount(facts.set & newest);
        return repeats >= 1 && repeats <= 3;
    }
    case Filter::History:
        return !history.contains(facts.set);
    case Filter::None:
    case Filter::NotACandidate:
        break;
    }
    return false;
}

constexpr Filter kFilterOrder[] = {
    Filter::Sum,        Filter::OddEven,     Filter::Residues, Filter::EqualGaps, Filter::GapSizes,
    Filter::TensDigits, Filter::UnitsDigits, Filter::Repeats,  Filter::History,
};

} // namespace

Filter rejectingFilter(RedSet candidate, RedSet newest, EarlierDraws &history)
{
    const Facts facts = factsOf(candidate);
    for (Filter filter : kFilterOrder) {
        if (!passes(filter, facts, newest, history))
            return filter;
    }
    return Filter::None;
}

bool passesFilter(Filter filter, const QStringList &candidate, const QString &newestReds,
                  const QStringList &history)
{
    const RedSet set = candidateSet(candidate);
    if (set == 0)
        return false;
    EarlierDraws earlier(history);
    return passes(filter, factsOf(set), numbersInText(newestReds), earlier);
}

Filter rejectingFilter(const QStringList &candidate, const QString &newestReds, const QStringList &history)
{
    const RedSet set = candidateSet(candidate);
    if (set == 0)
        return Filter::NotACandidate;
    EarlierDraws earlier(history);
    return rejectingFilter(set, numbersInText(newestReds), earlier);
}

bool pass_filters(const QStringList &candidate, const QString &newestReds, const QStringList &history)
{
    return rejectingFilter(candidate, newestReds, history) == Filter::None;
}

} // namespace ssq

#include "picker/generator.h"

#include "picker/fastfilters.h"
#include "picker/filters.h"
#include "picker/groups.h"
#include "picker/groupsizes.h"

#include "draws/betnumbers.h"

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

BetOutcome noBet(NoBet cause)
{
    BetOutcome outcome;
    outcome.cause = cause;
    switch (cause) {
    case NoBet::TooFewRows:
        outcome.reason = u"开奖记录不足%1期，无法选号。"_s.arg(kGroupRows);
        break;
    case NoBet::NoDraws:
        outcome.reason = u"尚无开奖记录，请先更新开奖历史。"_s;
        break;
    case NoBet::GroupsTooSmall:
        outcome.reason = u"近%1期的热、温、冷码无法组成一注号码。"_s.arg(kGroupRows);
        break;
    case NoBet::NothingPasses:
        outcome.reason = u"没有一注号码能通过全部九项过滤。"_s;
        break;
    case NoBet::NoBlue:
        outcome.reason = u"最近%1期没有有效的蓝球号码（01至16），无法选号。"_s.arg(kBlueRows);
        break;
    case NoBet::None:
        break;
    }
    return outcome;
}

// Adds `count` numbers of the group to the candidate: uniform index, a number
// already in the candidate is skipped and drawn again. The caller has made
// sure the group holds enough numbers not yet in the candidate.
RedSet addFromGroup(RedSet candidate, const NumberGroups::List &group, int count, QRandomGenerator &random)
{
    const int size = int(group.size());
    for (int added = 0; added < count;) {
        const RedSet bit = redBit(group[random.bounded(size)]);
        if (!(candidate & bit)) {
            candidate |= bit;
            ++added;
        }
    }
    return candidate;
}

RedSet drawCandidate(const NumberGroups &groups, const SizeTriple &sizes, QRandomGenerator &random)
{
    RedSet candidate = addFromGroup(0, groups.hot, sizes.hot, random);
    candidate = addFromGroup(candidate, groups.warm, sizes.warm, random);
    if (redCount(candidate) < 6)
        candidate = addFromGroup(candidate, groups.cold, sizes.cold, random);
    return candidate;
}

// A part of a candidate: the numbers taken from one group.
struct Part {
    RedSet set = 0;
    CountProfile profile;
};

// Every `count`-element subset of the numbers in `pool`.
std::vector<Part> partsOf(RedSet pool, int count, RedSet newest)
{
    std::vector<int> numbers;
    for (RedSet rest = pool; rest != 0; rest &= rest - 1)
        numbers.push_back(std::countr_zero(rest));

    std::vector<Part> parts;
    const int n = int(numbers.size());
    if (count > n)
        return parts;
    std::vector<int> index(count);
    for (int i = 0; i < count; ++i)
        index[i] = i;
    for (;;) {
        RedSet set = 0;
        for (int i : index)
            set |= redBit(numbers[i]);
        parts.push_back({ set, countProfile(set, newest) });
        int i = count - 1;
        while (i >= 0 && index[i] == n - count + i)
            --i;
        if (i < 0)
            return parts;
        ++index[i];
        for (int j = i + 1; j < count; ++j)
            index[j] = index[j - 1] + 1;
    }
}

// Goes through every candidate that the groups can form and draws one of those
// that pass, each with the chance the attempts give it. An attempt forms a
// given candidate of triple t with probability
//     1 / (|triples| * C(hot, l) * C(warm free, k) * C(cold free, m)),
// the same for every candidate of t; so the attempts that pass end with
// triple t in proportion to passing(t) / combinations(t), and within t every
// passing candidate is equally likely. Returns 0 when none passes.
//
// Filter 9 is left out of the walk: the few sets the history holds are taken
// off each triple's count afterwards, and skipped when drawn.
RedSet drawFromEveryCandidate(const NumberGroups &groups, const SizeTriples &triples, RedSet newest,
    const EarlierDraws &earlier, QRandomGenerator &random)
{
    const RedSet hot = redSetOf(groups.hot);
    const RedSet warm = redSetOf(groups.warm) & ~hot;
    const RedSet cold = redSetOf(groups.cold) & ~hot;

    struct Walk {
        std::vector<RedSet> passing; // filters 1 to 8
        quint64 inHistory = 0; // of those, rejected by filter 9
        quint64 combinations = 0;
    };
    std::vector<Walk> walks(triples.size());
    for (qsizetype t = 0; t < triples.size(); ++t) {
        const std::vector<Part> hots = partsOf(hot, triples[t].hot, newest);
        const std::vector<Part> warms = partsOf(warm, triples[t].warm, newest);
        const std::vector<Part> colds = partsOf(cold, triples[t].cold, newest);
        Walk &walk = walks[t];
        walk.combinations = quint64(hots.size()) * warms.size() * colds.size();
        walk.passing.reserve(walk.combinations); // pages are touched only as filled
        for (const Part &h : hots) {
            for (const Part &w : warms) {
                const CountProfile hw = h.profile + w.profile;
                for (const Part &c : colds) {
                    const RedSet candidate = h.set | w.set | c.set;
                    if (countsPass(hw + c.profile) && gapsPass(candidate))
                        walk.passing.push_back(candidate);
                }
            }
        }
    }
    for (RedSet set : earlier.sets()) {
        const SizeTriple sizes { redCount(set & hot), redCount(set & warm), redCount(set & cold) };
        for (qsizetype t = 0; t < triples.size(); ++t) {
            if (triples[t] == sizes && passesFiltersBeforeHistory(set, newest))
                ++walks[t].inHistory;
        }
    }

    // Weight of triple t: passing(t) / combinations(t), scaled by the product
    // of all combinations to stay in integers. With at most three triples of
    // under a million combinations each, this fits in 64 bits.
    std::vector<quint64> weights;
    quint64 total = 0;
    for (std::size_t t = 0; t < walks.size(); ++t) {
        quint64 weight = walks[t].passing.size() - walks[t].inHistory;
        for (std::size_t s = 0; s < walks.size(); ++s) {
            if (s != t)
                weight *= walks[s].combinations;
        }
        weights.push_back(weight);
        total += weight;
    }
    if (total == 0)
        return 0;

    quint64 pick = random.bounded(total);
    std::size_t t = 0;
    while (pick >= weights[t]) {
        pick -= weights[t];
        ++t;
    }
    // Uniform over the passing candidates of t: draw until one is not in the
    // history. Should the history hold most of them, count through instead.
    const std::vector<RedSet> &passing = walks[t].passing;
    constexpr int kDraws = 64;
    for (int i = 0; i < kDraws; ++i) {
        const RedSet candidate = passing[random.bounded(quint64(passing.size()))];
        if (!earlier.contains(candidate))
            return candidate;
    }
    quint64 nth = random.bounded(quint64(passing.size()) - walks[t].inHistory);
    for (RedSet candidate : passing) {
        if (!earlier.contains(candidate) && nth-- == 0)
            return candidate;
    }
    return 0;
}

// A blue number as a bet can hold it: "01" to "16". Blue texts share the
// two-digit form of the red ones, over a shorter range.
bool isBlueText(QStringView text)
{
    const int value = numberValue(text);
    return value >= 1 && value <= kHighestBlue;
}

// The distinct valid blue texts of rows 0 to 5, in row order, each where it
// first occurs.
QStringList blueChoices(const QStringList &tableBlues)
{
    QStringList choices;
    for (int row = 0; row < kBlueRows; ++row) {
        const QString &blue = tableBlues.at(row);
        if (isBlueText(blue) && !choices.contains(blue))
            choices.append(blue);
    }
    return choices;
}

// True when rows 0 to 29 show nothing at all, as before the first fill.
bool holdsNoDraw(const QStringList &tableReds)
{
    return std::all_of(tableReds.begin(), tableReds.begin() + kGroupRows,
        [](const QString &reds) { return reds.trimmed().isEmpty(); });
}

BetOutcome makeBet(RedSet reds, const QStringList &blues, QRandomGenerator &random)
{
    BetOutcome outcome;
    Bet bet;
    bet.reds = redText(reds).split(u' ');
    bet.blue = blues.at(random.bounded(int(blues.size())));
    outcome.bet = std::move(bet);
    return outcome;
}

BetOutcome withGrounds(BetOutcome outcome, const NumberGroups &groups, const QStringList &blues)
{
    outcome.grounds = { groups, blues };
    return outcome;
}

} // namespace

BetOutcome generateBet(const QStringList &tableReds, const QStringList &tableBlues,
    const QStringList &history, QRandomGenerator &random, int attemptCap)
{
    if (tableReds.size() < kGroupRows || tableBlues.size() < kGroupRows)
        return noBet(NoBet::TooFewRows);

    const NumberGroups groups = groupNumbers(tableReds);
    const SizeTriples triples = usableTriples(groups);
    if (triples.isEmpty())
        return noBet(holdsNoDraw(tableReds) ? NoBet::NoDraws : NoBet::GroupsTooSmall);
    const QStringList blues = blueChoices(tableBlues);
    if (blues.isEmpty())
        return noBet(NoBet::NoBlue);

    const RedSet newest = numbersInText(tableReds.at(0));
    const EarlierDraws earlier(history);
    for (int attempt = 0; attempt < attemptCap; ++attempt) {
        const RedSet candidate = drawCandidate(groups, drawSizes(triples, random), random);
        if (passesAllFilters(candidate, newest, earlier))
            return withGrounds(makeBet(candidate, blues, random), groups, blues);
    }

    const RedSet candidate = drawFromEveryCandidate(groups, triples, newest, earlier, random);
    if (candidate == 0)
        return noBet(NoBet::NothingPasses);
    return withGrounds(makeBet(candidate, blues, random), groups, blues);
}

} // namespace ssq

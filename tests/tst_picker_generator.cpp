// The bet generator with seeded random sources: every bet passes the filters
// and has the recipe's mix; the frequencies of mixes, candidates and blue
// numbers match the recipe (chi-square at the 0.001 level, fixed seeds); and
// the cases where no bet can be made end with a reason.
#include "picker/generator.h"

#include "picker/filters.h"
#include "picker/groups.h"
#include "picker/groupsizes.h"

#include "realhistory.h"
#include "tst_picker_support.h"

#include <QSet>
#include <QTest>

#include <array>
#include <functional>
#include <set>

using namespace Qt::StringLiterals;
using pickertest::chiSquareLimit;
using pickertest::numbersOf;
using pickertest::tableWithCounts;
using pickertest::twoDigits;

namespace {

using Mix = std::array<int, 3>; // hot, warm, cold

// A table to draw from: red and blue texts, row 0 the newest, and the
// history list.
struct Table {
    QStringList reds;
    QStringList blues;
    QStringList history;
};

Table syntheticTable(const QStringList &reds, const QStringList &history = {})
{
    Table table { reds, {}, history };
    // Rows 0 to 5 get the blues 01 to 06, all valid and different, so a bet on a synthetic table
    // does not fail for want of a blue number.
    for (int row = 0; row < reds.size(); ++row)
        table.blues.append(twoDigits(1 + row % 16));
    return table;
}

// Numbers by group as the attempts take them: hot, then the warm and cold
// numbers that are not also hot.
struct Pools {
    QStringList hot;
    QStringList warm;
    QStringList cold;
    // These are the full sizes, topped-up numbers included, so they can be larger than the lists
    // above. The sizes decide which mixes may be drawn, the lists what can fill them.
    qsizetype warmSize = 0; // warm and cold group sizes, for the size draw
    qsizetype coldSize = 0;
};

Pools poolsOf(const QStringList &reds)
{
    const ssq::Groups groups = ssq::make_groups(reds);
    // The two empty lists are filled below; the sizes are taken from the groups before the hot
    // numbers are left out.
    Pools pools { groups.hot, {}, {}, groups.warm.size(), groups.cold.size() };
    for (const QString &n : groups.warm) {
        if (!groups.hot.contains(n))
            pools.warm.append(n);
    }
    for (const QString &n : groups.cold) {
        if (!groups.hot.contains(n))
            pools.cold.append(n);
    }
    return pools;
}

// The three pools do not overlap, so a number adds to one entry at most, and the entries of a bet
// of six pool numbers sum to 6.
Mix mixOf(const QStringList &reds, const Pools &pools)
{
    Mix mix {};
    for (const QString &n : reds) {
        mix[0] += pools.hot.contains(n);
        mix[1] += pools.warm.contains(n);
        mix[2] += pools.cold.contains(n);
    }
    return mix;
}

// These are the triples that sum to 6 with 2 to 4 hot, 2 to 4 warm and at most 2 cold. A cold
// group with members gives at least one number, and an empty one gives none, so the two cases
// share no mix.
QList<Mix> recipeMixes(qsizetype coldSize)
{
    if (coldSize > 0)
        return { { 2, 2, 2 }, { 2, 3, 1 }, { 3, 2, 1 } };
    return { { 2, 4, 0 }, { 3, 3, 0 }, { 4, 2, 0 } };
}

// Calls take once for each choice of k numbers, in the order of the pool. For k = 0 it is called
// once with an empty list, which the mixes without cold numbers depend on; for k above the pool
// size it is not called.
void forEachCombination(const QStringList &pool, int k, const std::function<void(const QStringList &)> &take)
{
    QList<int> index(k);
    for (int i = 0; i < k; ++i)
        index[i] = i;
    const int n = int(pool.size());
    if (k > n)
        return;
    for (;;) {
        QStringList chosen;
        for (int i : std::as_const(index))
            chosen.append(pool.at(i));
        take(chosen);
        int i = k - 1;
        // Finds the last index that can still move up; index i can reach n - k + i at most. With n
        // = 4 and k = 2, {0, 3} has its second index at the end, so the first one moves and the
        // next choice is {1, 2}.
        while (i >= 0 && index[i] == n - k + i)
            --i;
        if (i < 0)
            return;
        ++index[i];
        // The indexes behind the moved one restart as low as they can while still ascending, so no
        // choice is skipped or given twice.
        for (int j = i + 1; j < k; ++j)
            index[j] = index[j - 1] + 1;
    }
}

qint64 binomial(qint64 n, qint64 k)
{
    if (k < 0 || k > n)
        return 0;
    qint64 result = 1;
    // The division leaves no remainder, because after step i the result is itself a binomial, of n
    // - k + i over i. For 7 over 2 the steps give 6 and then 6 * 7 / 2 = 21.
    for (qint64 i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return result;
}

// The chance of each candidate under the recipe, worked out from every
// candidate: each mix that the group sizes allow is equally likely, each set
// of numbers of a mix too, and the attempts end at the first candidate that
// passes the filters.
struct Chances {
    QMap<QString, double> byCandidate; // red text -> probability
    QMap<Mix, double> byMix;
};

Chances recipeChances(const Table &table)
{
    const Pools pools = poolsOf(table.reds);
    Chances chances;
    // Sums the weight of the passing candidates alone. Dividing by it at the end gives the chance
    // on condition that the filters are passed, which is what stopping at the first passing
    // candidate amounts to.
    double total = 0;
    for (const Mix &mix : recipeMixes(pools.coldSize)) {
        // The test is on the group sizes, as in the size draw, and not on what the top-up has left
        // in the warm and cold pools.
        if (mix[0] > pools.hot.size() || mix[1] > pools.warmSize || mix[2] > pools.coldSize)
            continue;
        // One over the number of ways to fill the mix, so that each mix has the same total weight
        // before the filters. If a pool is too small, a binomial is 0 and the weight infinite, but
        // then no combination is visited and the weight is never added.
        const double weight = 1.0
            / double(binomial(pools.hot.size(), mix[0]) * binomial(pools.warm.size(), mix[1])
                * binomial(pools.cold.size(), mix[2]));
        forEachCombination(pools.hot, mix[0], [&](const QStringList &h) {
            forEachCombination(pools.warm, mix[1], [&](const QStringList &w) {
                forEachCombination(pools.cold, mix[2], [&](const QStringList &c) {
                    QStringList candidate = h + w + c;
                    // The joined text is the key, and bets are looked up by their sorted reds, so
                    // the candidate must be sorted as well.
                    candidate.sort();
                    if (ssq::pass_filters(candidate, table.reds.at(0), table.history)) {
                        chances.byCandidate[candidate.join(u' ')] += weight;
                        chances.byMix[mix] += weight;
                        total += weight;
                    }
                });
            });
        });
    }
    // If nothing passes, both maps are empty and neither loop divides by the zero total.
    for (double &p : chances.byCandidate)
        p /= total;
    for (double &p : chances.byMix)
        p /= total;
    return chances;
}

// Pearson's statistic of observed counts against probabilities, bins with an
// expected count below 5 pooled; fails the test when it exceeds the 0.001
// limit or when something was observed that has no chance at all.
template <typename Key>
void checkFrequencies(const QMap<Key, int> &observed, const QMap<Key, double> &chances, int draws)
{
    // The loop further down walks the expected keys and would miss an observed key that is not
    // among them, so such keys are caught here. A missing key gives a chance of 0.
    for (auto it = observed.cbegin(); it != observed.cend(); ++it)
        QVERIFY2(chances.value(it.key()) > 0, "observed something the recipe never gives");
    double statistic = 0;
    int bins = 0;
    double pooledExpected = 0;
    int pooledObserved = 0;
    // Going through the chances and not the observations makes a key that never came up count too:
    // it adds its full expected count to the statistic.
    for (auto it = chances.cbegin(); it != chances.cend(); ++it) {
        const double expected = it.value() * draws;
        const int seen = observed.value(it.key());
        if (expected < 5) {
            pooledExpected += expected;
            pooledObserved += seen;
            continue;
        }
        statistic += (seen - expected) * (seen - expected) / expected;
        ++bins;
    }
    // A pool that stays below 5 is left out altogether, since so small an expected count would
    // make the statistic unreliable.
    if (pooledExpected >= 5) {
        statistic += (pooledObserved - pooledExpected) * (pooledObserved - pooledExpected) / pooledExpected;
        ++bins;
    }
    // The degrees of freedom are bins - 1, so a single bin leaves nothing to test. Callers with
    // one possible outcome must compare it directly instead.
    QVERIFY(bins >= 2);
    const double limit = chiSquareLimit(bins - 1);
    QVERIFY2(statistic < limit,
        qPrintable(u"chi-square %1 over %2 bins, limit %3"_s.arg(statistic).arg(bins).arg(limit)));
}

// 05 and 17 are hot, 11 and 22 warm, everything else cold: the only mix is
// (2, 2, 2) and the candidates are 05 11 17 22 and two cold numbers.
QStringList twoTwoTable()
{
    // The highest count 8 makes c = 3, so hot starts at 7 and warm at 4. Two hot and two warm
    // numbers rule out (3, 2, 1) and (2, 3, 1), and the 29 cold numbers leave 29 * 28 / 2 = 406
    // candidates before the filters.
    return tableWithCounts(
        u"8: 05 17; 5: 11 22; 2: 01 09 13 26 30; 1: 03 04 06 07"_s, u"01 05 09 13 26 30"_s);
}

// 03, 17 and 28 hot, 11 and 22 warm: the mixes (2, 2, 2) and (3, 2, 1),
// with 1134 and 28 candidates, so that a (3, 2, 1) candidate is far likelier
// than a (2, 2, 2) one; both pass the filters often.
QStringList threeTwoTable()
{
    // With 28 cold numbers, (2, 2, 2) has 3 * 1 * 378 = 1134 candidates and (3, 2, 1) has 1 * 1 *
    // 28. Both mixes are drawn equally often, so before the filters a single (3, 2, 1) candidate
    // is 1134 / 28 = 40.5 times as likely.
    return tableWithCounts(
        u"8: 03 17 28; 5: 11 22; 2: 01 09 13 26 30 33; 1: 04 06 07"_s, u"03 09 13 26 30 33"_s);
}

// Index 7 gives the record number 2030007, so the records of one list differ in number. The blue
// 01 is fixed, as the filters are given the reds alone.
QString recordOf(const QString &reds, int i)
{
    return u"2030%1:2030-01-01…%2+01"_s.arg(i, 3, 10, QChar(u'0')).arg(reds);
}

} // namespace

class TestPickerGenerator : public QObject {
    Q_OBJECT

private slots:
    void sizeDraw_sameAsRejection_data();
    void sizeDraw_sameAsRejection();
    void bets_passFiltersWithTheRecipesMix_data();
    void bets_passFiltersWithTheRecipesMix();
    void mixFrequencies_matchTheRecipe_data();
    void mixFrequencies_matchTheRecipe();
    void candidateFrequencies_matchTheRecipe_data();
    void candidateFrequencies_matchTheRecipe();
    void blueFrequencies_uniformOverDistinctTexts_data();
    void blueFrequencies_uniformOverDistinctTexts();
    void earlierDraws_rejectedAndDrawnAgain_data();
    void earlierDraws_rejectedAndDrawnAgain();
    void limits_noBetWithAReason_data();
    void limits_noBetWithAReason();

private:
    // Loaded once with the test object and possibly empty. The data functions therefore fall back
    // to empty lists, and a test may dereference it only after SSQ_REQUIRE_REAL_HISTORY.
    std::optional<pickertest::RealHistory> m_real = pickertest::loadRealHistory();
};

void TestPickerGenerator::sizeDraw_sameAsRejection_data()
{
    QTest::addColumn<int>("hot");
    QTest::addColumn<int>("warm");
    QTest::addColumn<int>("cold");

    QTest::newRow("worked example 7/22/4") << 7 << 22 << 4;
    QTest::newRow("real table 9/19/5") << 9 << 19 << 5;
    QTest::newRow("2/2/29: one mix") << 2 << 2 << 29;
    // The third hot number adds (3, 2, 1) to (2, 2, 2); in the next row the third warm number adds
    // (2, 3, 1) instead.
    QTest::newRow("3/2/28") << 3 << 2 << 28;
    QTest::newRow("2/3/28") << 2 << 3 << 28;
    QTest::newRow("4/25/4") << 4 << 25 << 4;
    QTest::newRow("16/17/0") << 16 << 17 << 0;
    // Without cold numbers, three hot ones allow (2, 4, 0) and (3, 3, 0); the next row mirrors
    // this with (3, 3, 0) and (4, 2, 0).
    QTest::newRow("3/30/0") << 3 << 30 << 0;
    QTest::newRow("30/3/0") << 30 << 3 << 0;
    QTest::newRow("2/1/30: none") << 2 << 1 << 30;
}

// Rejection as the recipe writes it, against the direct draw: the same mixes
// come up, each equally often.
void TestPickerGenerator::sizeDraw_sameAsRejection()
{
    QFETCH(int, hot);
    QFETCH(int, warm);
    QFETCH(int, cold);
    constexpr int kDraws = 30000;

    QRandomGenerator random(11);
    // Uniform over 1 to members, and 0 for an empty group. Each triple within the sizes is thus
    // equally likely, and so is each accepted one.
    const auto size = [&](int members) { return members == 0 ? 0 : 1 + random.bounded(members); };
    const auto accepted = [](int l, int k, int m) {
        return l >= 2 && l <= 4 && k >= 2 && k <= 4 && m >= 0 && m <= 2 && l + k + m == 6;
    };

    // Whether rejection can ever end: some triple within the sizes is accepted.
    bool possible = false;
    for (int l = 1; l <= hot; ++l)
        for (int k = 1; k <= warm; ++k)
            for (int m = cold == 0 ? 0 : 1; m <= cold; ++m)
                possible = possible || accepted(l, k, m);

    const ssq::SizeTriples triples = ssq::acceptedTriples(hot, warm, cold);
    QCOMPARE(triples.isEmpty(), !possible);
    // This return must come before the rejection loop, which would never end if no triple were
    // acceptable.
    if (!possible)
        return;

    QMap<Mix, int> byRejection;
    for (int i = 0; i < kDraws; ++i) {
        int l, k, m;
        // All three sizes are drawn again after a refusal; keeping one of them would favour some
        // mixes. For 2/2/29 a round succeeds once in 2 * 2 * 29 = 116.
        do {
            l = size(hot);
            k = size(warm);
            m = size(cold);
        } while (!accepted(l, k, m));
        ++byRejection[Mix { l, k, m }];
    }
    QMap<Mix, int> direct;
    for (int i = 0; i < kDraws; ++i) {
        const ssq::SizeTriple t = ssq::drawSizes(triples, random);
        ++direct[Mix { t.hot, t.warm, t.cold }];
    }

    // QMap keeps its keys sorted, so this compares the sets of mixes whatever order they came up
    // in.
    QCOMPARE(direct.keys(), byRejection.keys());
    // With one mix there would be a single bin, which checkFrequencies refuses; the equal keys
    // already settle that case.
    if (direct.size() < 2)
        return;
    QMap<Mix, double> uniform;
    for (const Mix &mix : direct.keys())
        uniform[mix] = 1.0 / direct.size();
    checkFrequencies(byRejection, uniform, kDraws);
    checkFrequencies(direct, uniform, kDraws);

    // And the two samples against each other.
    double statistic = 0;
    // Both samples have kDraws draws, so the two-sample statistic reduces to this form. Counts of
    // 10100 and 9900 add 200 * 200 / 20000 = 2.
    for (const Mix &mix : direct.keys()) {
        const double a = direct[mix];
        const double b = byRejection[mix];
        statistic += (a - b) * (a - b) / (a + b);
    }
    QVERIFY(statistic < chiSquareLimit(int(direct.size()) - 1));
}

void TestPickerGenerator::bets_passFiltersWithTheRecipesMix_data()
{
    QTest::addColumn<QStringList>("reds");
    QTest::addColumn<QStringList>("history");
    QTest::addColumn<int>("hotSize");
    QTest::addColumn<int>("coldSize");

    QTest::newRow("real table") << (m_real ? m_real->reds : QStringList())
                                << (m_real ? m_real->lines : QStringList()) << 9 << 5;
    const QStringList history = m_real ? m_real->lines : QStringList();

    // 17 is hot alone; the top-up adds 31, which stays warm.
    QTest::newRow("hot of two by the top-up")
        << tableWithCounts(u"8: 17; 6: 05 31; 5: 01 02 03 10 11 12; 4: 20 21 22 23;"
                           " 2: 24 25 26 27 28 29 30 32 33; 1: 04 06 07 08 09 13 14 15 16 18 19"_s,
               u"04 11 17 22 26 33"_s)
        << history << 2 << 20;
    // c is 3, and the two numbers with 9 are above 2c, so no top-up is needed. The ten numbers
    // with 6 are at the upper edge of warm, the eight with 3 at the upper edge of cold.
    QTest::newRow("hot of two by count") << tableWithCounts(
        u"9: 05 17; 6: 02 04 08 11 13 20 22 24 28 32; 5: 01 07 09 10 14 16 18 23 26 27 30 31 33;"
        " 3: 03 06 12 15 19 21 25 29"_s) << history
                                         << 2 << 8;
    // max 7, c 2: hot above 4, warm 3 and 4, nobody at 2 or less.
    QTest::newRow("empty cold group") << tableWithCounts(
        u"7: 01 05 09 14 22 30; 4: 02 03 04 06 07 08 10 11 12 13 15 16 17 18 19 20 21 23 24"
        " 25 26 27 28 29 31 32 33"_s,
        u"01 02 03 04 06 07"_s) << history
                                      << 6 << 0;
}

void TestPickerGenerator::bets_passFiltersWithTheRecipesMix()
{
    QFETCH(QStringList, reds);
    QFETCH(QStringList, history);
    QFETCH(int, hotSize);
    QFETCH(int, coldSize);
    if (QTest::currentDataTag() == QByteArrayView("real table"))
        SSQ_REQUIRE_REAL_HISTORY();
    QCOMPARE(reds.size() >= 30, true);

    const Table table = syntheticTable(reds, history);
    const Pools pools = poolsOf(reds);
    // Confirms that the table really has the shape its row is named for before any bet is judged
    // by it.
    QCOMPARE(pools.hot.size(), hotSize);
    QCOMPARE(pools.coldSize, coldSize);
    const QList<Mix> allowed = recipeMixes(pools.coldSize);

    std::set<Mix> seen;
    for (quint32 seed = 1; seed <= 600; ++seed) {
        // A new generator for each seed makes a bet independent of the ones before it, so a
        // failing seed can be run alone.
        QRandomGenerator random(seed);
        const ssq::BetOutcome outcome = ssq::generateBet(table.reds, table.blues, table.history, random);
        QVERIFY2(outcome.bet.has_value(), qPrintable(outcome.reason));
        const QStringList betReds = outcome.bet->reds;
        QCOMPARE(betReds.size(), 6);
        QVERIFY(std::is_sorted(betReds.begin(), betReds.end()));
        // A set drops repeats, so six entries mean six different numbers.
        QCOMPARE(QSet<QString>(betReds.begin(), betReds.end()).size(), 6);
        QVERIFY(ssq::pass_filters(betReds, table.reds.at(0), table.history));

        const Mix mix = mixOf(betReds, pools);
        QVERIFY2(allowed.contains(mix), qPrintable(betReds.join(u' ')));
        seen.insert(mix);
        // Each allowed mix takes at least two hot numbers, so a hot group of two must be in the
        // bet as a whole.
        if (pools.hot.size() == 2) {
            QVERIFY(betReds.contains(pools.hot.at(0)));
            QVERIFY(betReds.contains(pools.hot.at(1)));
        }
        QVERIFY(table.blues.mid(0, 6).contains(outcome.bet->blue));
    }
    // Every mix the groups allow shows up.
    for (const Mix &mix : allowed) {
        // The warm pool is used here and not the group size, because a mix that the top-up has
        // left too few warm numbers for cannot appear.
        if (mix[0] <= pools.hot.size() && mix[1] <= pools.warm.size())
            QVERIFY(seen.count(mix) == 1);
    }
}

void TestPickerGenerator::mixFrequencies_matchTheRecipe_data()
{
    QTest::addColumn<int>("attemptCap");
    QTest::addColumn<int>("bets");

    QTest::newRow("attempts") << ssq::kDefaultAttemptCap << 20000;
    QTest::newRow("every candidate examined") << 0 << 300;
}

// On the real table the mixes pass the filters at different rates, so their
// frequencies among bets are the recipe's, not equal thirds.
void TestPickerGenerator::mixFrequencies_matchTheRecipe()
{
    QFETCH(int, attemptCap);
    QFETCH(int, bets);
    SSQ_REQUIRE_REAL_HISTORY();

    const Table table { m_real->reds, m_real->blues, m_real->lines };
    const Pools pools = poolsOf(table.reds);
    // Static, so that the walk over all candidates is done once for both data rows. This holds
    // only while the rows share one table; a row with a table of its own would be checked against
    // the wrong chances.
    static const Chances chances = recipeChances(table);

    QMap<Mix, int> observed;
    for (int i = 0; i < bets; ++i) {
        QRandomGenerator random(quint32(1000 + i));
        const ssq::BetOutcome outcome
            = ssq::generateBet(table.reds, table.blues, table.history, random, attemptCap);
        QVERIFY(outcome.bet.has_value());
        ++observed[mixOf(outcome.bet->reds, pools)];
    }
    checkFrequencies(observed, chances.byMix, bets);
}

void TestPickerGenerator::candidateFrequencies_matchTheRecipe_data()
{
    QTest::addColumn<QStringList>("reds");
    QTest::addColumn<int>("attemptCap");

    QTest::newRow("one mix, attempts") << twoTwoTable() << ssq::kDefaultAttemptCap;
    QTest::newRow("one mix, every candidate examined") << twoTwoTable() << 0;
    QTest::newRow("two mixes, attempts") << threeTwoTable() << ssq::kDefaultAttemptCap;
    QTest::newRow("two mixes, every candidate examined") << threeTwoTable() << 0;
}

void TestPickerGenerator::candidateFrequencies_matchTheRecipe()
{
    QFETCH(QStringList, reds);
    QFETCH(int, attemptCap);
    constexpr int kBets = 20000;
    QCOMPARE(reds.size(), 30);

    // Without the real history the filters run on an empty list. The test still holds, because the
    // chances and the bets are worked out from the same table.
    const Table table = syntheticTable(reds, m_real ? m_real->lines : QStringList());
    const Chances chances = recipeChances(table);
    // Guards against a table whose filters leave so few candidates that the comparison would say
    // little.
    QVERIFY(chances.byCandidate.size() > 10);

    QMap<QString, int> observed;
    for (int i = 0; i < kBets; ++i) {
        QRandomGenerator random(quint32(50000 + i));
        const ssq::BetOutcome outcome
            = ssq::generateBet(table.reds, table.blues, table.history, random, attemptCap);
        QVERIFY(outcome.bet.has_value());
        ++observed[outcome.bet->reds.join(u' ')];
    }
    checkFrequencies(observed, chances.byCandidate, kBets);
}

void TestPickerGenerator::blueFrequencies_uniformOverDistinctTexts_data()
{
    QTest::addColumn<QString>("blues");
    QTest::addColumn<QString>("choices");

    // Four different texts, so each is expected 1500 times in 6000 bets. Weighing by rows would
    // give 07 and 12 2000 each and 03 and 16 1000 each.
    QTest::newRow("repeats weigh nothing") << u"07 12 07 03 16 12"_s << u"07 12 03 16"_s;
    QTest::newRow("all the same") << u"05 05 05 05 05 05"_s << u"05"_s;
    QTest::newRow("six different") << u"01 02 03 04 05 06"_s << u"01 02 03 04 05 06"_s;
    // 07 and 12 remain: 99, 00 and 17 are outside 01 to 16, and 1a is not a number.
    QTest::newRow("texts that are no blue number passed over") << u"99 00 07 1a 17 12"_s << u"07 12"_s;
}

void TestPickerGenerator::blueFrequencies_uniformOverDistinctTexts()
{
    QFETCH(QString, blues);
    QFETCH(QString, choices);
    SSQ_REQUIRE_REAL_HISTORY();
    constexpr int kBets = 6000;

    Table table { m_real->reds, numbersOf(blues), m_real->lines };
    // Rows from 6 on never give the blue number.
    while (table.blues.size() < table.reds.size())
        table.blues.append(u"99"_s);

    QMap<QString, int> observed;
    for (int i = 0; i < kBets; ++i) {
        QRandomGenerator random(quint32(7000 + i));
        const ssq::BetOutcome outcome = ssq::generateBet(table.reds, table.blues, table.history, random);
        QVERIFY(outcome.bet.has_value());
        ++observed[outcome.bet->blue];
    }
    const QStringList expected = numbersOf(choices);
    QCOMPARE(observed.keys().size(), expected.size());
    // One possible blue means one bin, too few for the chi-square check, so the count is compared
    // exactly.
    if (expected.size() == 1) {
        QCOMPARE(observed.value(expected.first()), kBets);
        return;
    }
    QMap<QString, double> uniform;
    for (const QString &blue : expected)
        uniform[blue] = 1.0 / expected.size();
    checkFrequencies(observed, uniform, kBets);
}

void TestPickerGenerator::earlierDraws_rejectedAndDrawnAgain_data()
{
    QTest::addColumn<int>("attemptCap");
    QTest::addColumn<bool>("leaveOne");

    QTest::newRow("attempts, one left") << ssq::kDefaultAttemptCap << true;
    QTest::newRow("every candidate examined, one left") << 0 << true;
    QTest::newRow("attempts, none left") << ssq::kDefaultAttemptCap << false;
    QTest::newRow("every candidate examined, none left") << 0 << false;
}

// The history holds every candidate that passes filters 1 to 8 but one (or
// none): the generator draws past filter-9 rejections to that one, or ends
// without a bet.
void TestPickerGenerator::earlierDraws_rejectedAndDrawnAgain()
{
    QFETCH(int, attemptCap);
    QFETCH(bool, leaveOne);

    // The first table has an empty history, so no candidate is refused as an earlier draw and the
    // keys below are those that the other filters let through.
    const Table plain = syntheticTable(twoTwoTable());
    const QStringList passing = recipeChances(plain).byCandidate.keys();
    QVERIFY(passing.size() > 10);

    QStringList history;
    // Starting at 1 leaves out the first key in sorted order, which is the one bet expected below.
    for (int i = leaveOne ? 1 : 0; i < passing.size(); ++i)
        history.append(recordOf(passing.at(i), i));
    // The reds stay the same, so the groups and the other filters do too; only the history differs
    // from the plain table.
    const Table table = syntheticTable(plain.reds, history);

    for (quint32 seed = 1; seed <= 20; ++seed) {
        QRandomGenerator random(seed);
        const ssq::BetOutcome outcome
            = ssq::generateBet(table.reds, table.blues, table.history, random, attemptCap);
        if (leaveOne) {
            QVERIFY(outcome.bet.has_value());
            QCOMPARE(outcome.bet->reds.join(u' '), passing.first());
        } else {
            // Both ways of searching must end with the same cause, whether the attempts run out or
            // the candidates do.
            QVERIFY(!outcome.bet.has_value());
            QCOMPARE(outcome.cause, ssq::NoBet::NothingPasses);
        }
    }
}

void TestPickerGenerator::limits_noBetWithAReason_data()
{
    QTest::addColumn<QStringList>("reds");
    QTest::addColumn<QStringList>("blues");
    QTest::addColumn<ssq::NoBet>("cause");

    // Rows 0 to 5 hold valid blues, so the rows using this list must fail for a reason other than
    // the blue number.
    const QStringList blues30 = numbersOf(u"01 02 03 04 05 06"_s) + QStringList(24, u"07"_s);
    QTest::newRow("30 empty rows") << QStringList(30) << QStringList(30) << ssq::NoBet::NoDraws;
    QTest::newRow("29 rows") << twoTwoTable().mid(0, 29) << blues30.mid(0, 29) << ssq::NoBet::TooFewRows;
    // The reds are complete here: too few blue texts alone are enough for TooFewRows.
    QTest::newRow("29 blue texts") << twoTwoTable() << blues30.mid(0, 29) << ssq::NoBet::TooFewRows;
    QTest::newRow("no rows") << QStringList() << QStringList() << ssq::NoBet::TooFewRows;
    // No number from 01 to 33 occurs, so c is 0 and all 33 are cold. The top-up fills hot, but
    // warm stays empty and no mix can do without it.
    QTest::newRow("30 rows of numbers out of range")
        << QStringList(30, u"34 35 36 37 38 39"_s) << blues30 << ssq::NoBet::GroupsTooSmall;
    // The 07 from row 6 on is a valid blue but too old to be used. Of the first six, 17 is above
    // 16, and 1 and +1 are not written as two digits.
    QTest::newRow("no valid blue in rows 0 to 5")
        << twoTwoTable() << numbersOf(u"00 99 17 ab 1 +1"_s) + QStringList(24, u"07"_s) << ssq::NoBet::NoBlue;
    QTest::newRow("empty blue texts in rows 0 to 5")
        << twoTwoTable() << QStringList(6) + QStringList(24, u"07"_s) << ssq::NoBet::NoBlue;

    // c is 3 and 11 is the one number from 4 to 6, while each mix needs at least two warm numbers.
    QTest::newRow("warm group of one")
        << tableWithCounts(u"9: 05 17; 5: 11; 2: 01 09 13 26 30; 1: 03 04 06 07"_s) << blues30
        << ssq::NoBet::GroupsTooSmall;
    // max 2, c 1: 10 and 20 are warm and both hot by the top-up, so the warm
    // group has nothing left to give.
    QTest::newRow("warm group taken by the top-up")
        << tableWithCounts(u"2: 10 20; 1: 01 02 03 04 05 06 07 08"_s) << blues30
        << ssq::NoBet::GroupsTooSmall;
    // The group size of three would allow (2, 2, 2) and (2, 3, 1), but only one warm number is
    // left to pick, so a check of the sizes alone would not be enough.
    QTest::newRow("warm group of three, two taken by the top-up") << tableWithCounts(
        u"2: 10 20 30; 1: 01 02 03 04 05 06 07 08"_s) << blues30 << ssq::NoBet::GroupsTooSmall;
    // A newest row without numbers: no candidate passes 重号.
    QStringList noNewest = twoTwoTable();
    noNewest[0].clear();
    QTest::newRow("nothing passes") << noNewest << blues30 << ssq::NoBet::NothingPasses;
    // Thirty empty rows stand in when there is no real history, because the next line writes to
    // row 0 and needs it to exist.
    QStringList real = m_real ? m_real->reds : QStringList(30);
    real[0] = u"- -"_s;
    QTest::newRow("nothing passes, real table")
        << real << (m_real ? m_real->blues : QStringList()) << ssq::NoBet::NothingPasses;
}

void TestPickerGenerator::limits_noBetWithAReason()
{
    QFETCH(QStringList, reds);
    QFETCH(QStringList, blues);
    QFETCH(ssq::NoBet, cause);
    // Has to come before the generator is called, as this row holds placeholder data when the
    // history is absent.
    if (QTest::currentDataTag() == QByteArrayView("nothing passes, real table"))
        SSQ_REQUIRE_REAL_HISTORY();

    QRandomGenerator random(3);
    const ssq::BetOutcome outcome
        = ssq::generateBet(reds, blues, m_real ? m_real->lines : QStringList(), random);
    QVERIFY(!outcome.bet.has_value());
    QCOMPARE(outcome.cause, cause);
    // The reason is checked only for being there, so its wording can change without touching this
    // test; the cause is what must match.
    QVERIFY(!outcome.reason.isEmpty());
}

QTEST_GUILESS_MAIN(TestPickerGenerator)
#include "tst_picker_generator.moc"

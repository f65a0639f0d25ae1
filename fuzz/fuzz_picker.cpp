// Picker input: arbitrary table rows and history lines into make_groups,
// pass_filters and generateBet.
//
// Input: 4 bytes of random seed, 1 byte of attempt cap (0-15, else the
// default), 1 byte of row count,
// then UTF-8 lines. Lines up to one reading "==" are table rows, "reds|blue";
// they are repeated in turn to make up the row count. The line after "==" is
// a candidate for pass_filters, split at spaces; the lines after it are the
// history.

#include "fuzzcheck.h"

#include "picker/fastfilters.h"
#include "picker/filters.h"
#include "picker/generator.h"
#include "picker/groups.h"

#include <QRandomGenerator>

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

struct Input {
    quint32 seed = 0;
    int attemptCap = 0;
    QStringList tableReds;
    QStringList tableBlues;
    QStringList candidate;
    QStringList history;
};

Input readInput(const std::uint8_t *data, std::size_t size)
{
    Input input;
    if (size < 6)
        return input;
    input.seed = quint32(data[0]) | quint32(data[1]) << 8 | quint32(data[2]) << 16 | quint32(data[3]) << 24;
    // A small cap sends the request to the walk through every candidate, which
    // costs far more than attempts; a few inputs in sixteen go there.
    input.attemptCap = data[4] < 16 ? data[4] : ssq::kDefaultAttemptCap;
    const int rowCount = data[5] % 64;

    const QStringList lines
        = QString::fromUtf8(reinterpret_cast<const char *>(data + 6), qsizetype(size - 6)).split(u'\n');
    const qsizetype end = lines.indexOf(QStringLiteral("=="));
    const QStringList rows = lines.first(end < 0 ? lines.size() : end);
    for (int row = 0; row < rowCount && !rows.isEmpty(); ++row) {
        const QString &line = rows.at(row % rows.size());
        const qsizetype bar = line.indexOf(u'|');
        input.tableReds.append(bar < 0 ? line : line.first(bar));
        input.tableBlues.append(bar < 0 ? QString() : line.sliced(bar + 1));
    }
    if (end >= 0 && end + 1 < lines.size()) {
        input.candidate = lines.at(end + 1).split(u' ');
        input.history = lines.sliced(end + 2);
    }
    return input;
}

QString joinedHistory(const QStringList &history)
{
    QString text;
    for (const QString &line : history)
        text += line + QStringLiteral("\r\n");
    return text;
}

// Each number 1-33 lands in the group its count in rows 0 to 29 gives it;
// hot is topped up to two numbers.
void checkGroups(const QStringList &tableReds)
{
    std::array<int, ssq::kHighestRed + 1> counts {};
    int highest = 0;
    for (int n = ssq::kLowestRed; n <= ssq::kHighestRed; ++n) {
        for (int row = 0; row < ssq::kGroupRows; ++row)
            counts[n] += tableReds.at(row).contains(ssq::numberText(n)) ? 1 : 0;
        highest = std::max(highest, counts[n]);
    }
    const int c = (highest * 10 / 3 + 5) / 10;

    const ssq::Groups groups = ssq::make_groups(tableReds);
    FUZZ_CHECK(groups.hot.size() >= 2);
    FUZZ_CHECK(groups.warm.size() + groups.cold.size() + groups.hot.size() <= ssq::kHighestRed + 2);
    int topUps = 0;
    for (int n = ssq::kLowestRed; n <= ssq::kHighestRed; ++n) {
        const QString text = ssq::numberText(n);
        const bool hot = groups.hot.contains(text);
        const bool warm = groups.warm.contains(text);
        const bool cold = groups.cold.contains(text);
        FUZZ_CHECK(int(hot) + int(warm) + int(cold) >= 1);
        FUZZ_CHECK(!(warm && cold));
        FUZZ_CHECK(warm == (counts[n] > c && counts[n] <= 2 * c));
        FUZZ_CHECK(cold == (counts[n] <= c));
        if (hot && (warm || cold))
            ++topUps;
        else if (hot)
            FUZZ_CHECK(counts[n] > 2 * c);
    }
    FUZZ_CHECK(topUps == 0 || groups.hot.size() == 2);
}

// The filter verdicts agree with each other: the first failing filter decides,
// and the set form gives the same answer as the text form.
void checkFilters(const QStringList &candidate, const QString &newest, const QStringList &history)
{
    const ssq::Filter verdict = ssq::rejectingFilter(candidate, newest, history);
    FUZZ_CHECK(ssq::pass_filters(candidate, newest, history) == (verdict == ssq::Filter::None));
    const ssq::RedSet set = ssq::candidateSet(candidate);
    if (set == 0) {
        FUZZ_CHECK(verdict == ssq::Filter::NotACandidate);
        return;
    }
    FUZZ_CHECK(ssq::redCount(set) == 6);
    FUZZ_CHECK(ssq::redText(set) == candidate.join(u' '));
    int first = 0;
    for (int f = 1; f <= 9; ++f) {
        if (!ssq::passesFilter(ssq::Filter(f), candidate, newest, history) && first == 0)
            first = f;
    }
    FUZZ_CHECK(int(verdict) == first);
    const ssq::EarlierDraws earlier(history);
    const ssq::RedSet newestSet = ssq::numbersInText(newest);
    FUZZ_CHECK(ssq::rejectingFilter(set, newestSet, earlier) == verdict);
    FUZZ_CHECK(ssq::passesAllFilters(set, newestSet, earlier) == (verdict == ssq::Filter::None));
    FUZZ_CHECK(earlier.contains(set) == joinedHistory(history).contains(candidate.join(u' ')));
}

// A bet is six ascending red texts 01-33 that pass the nine filters, and a
// blue text 01-16 from rows 0 to 5.
void checkBet(const Input &input)
{
    QRandomGenerator random(input.seed);
    const ssq::BetOutcome outcome
        = ssq::generateBet(input.tableReds, input.tableBlues, input.history, random, input.attemptCap);
    FUZZ_CHECK(outcome.bet.has_value() == (outcome.cause == ssq::NoBet::None));
    FUZZ_CHECK(outcome.bet.has_value() == outcome.reason.isEmpty());
    if (input.tableReds.size() < ssq::kGroupRows)
        FUZZ_CHECK(outcome.cause == ssq::NoBet::TooFewRows);
    if (!outcome.bet)
        return;

    const ssq::Bet &bet = *outcome.bet;
    FUZZ_CHECK(bet.reds.size() == 6);
    int previous = 0;
    for (const QString &red : bet.reds) {
        const int value = ssq::numberValue(red);
        FUZZ_CHECK(value > previous);
        previous = value;
    }
    FUZZ_CHECK(ssq::pass_filters(bet.reds, input.tableReds.at(0), input.history));
    FUZZ_CHECK(!joinedHistory(input.history).contains(bet.reds.join(u' ')));

    // Once the history holds the bet's reds, the same request never proposes
    // them again.
    QRandomGenerator again(input.seed);
    const QStringList history = input.history + QStringList { bet.reds.join(u' ') };
    const ssq::BetOutcome next
        = ssq::generateBet(input.tableReds, input.tableBlues, history, again, input.attemptCap);
    FUZZ_CHECK(!next.bet || next.bet->reds != bet.reds);

    FUZZ_CHECK(input.tableBlues.first(6).contains(bet.blue));
    FUZZ_CHECK(bet.blue.size() == 2);
    const int tens = bet.blue.at(0).unicode() - u'0';
    const int units = bet.blue.at(1).unicode() - u'0';
    FUZZ_CHECK(tens >= 0 && tens <= 9 && units >= 0 && units <= 9);
    FUZZ_CHECK(tens * 10 + units >= 1 && tens * 10 + units <= 16);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Input input = readInput(data, size);
    if (input.tableReds.size() >= ssq::kGroupRows)
        checkGroups(input.tableReds);
    checkFilters(input.candidate, input.tableReds.value(0), input.history);
    checkBet(input);
    return 0;
}

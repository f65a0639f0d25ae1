// One bet at a time on the real history: the table is the newest 100 draws,
// the history list all lines. Prints median, p99 and worst time per bet for
// the picker and, side by side, for a literal rendering of the recipe (group
// sizes by rejection, the history text joined and searched anew for every
// candidate that reaches filter 9). Then the cases where no bet can be made,
// which must still answer within 50 ms.
#include "history/historyfile.h"
#include "picker/generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Table {
    QStringList reds;
    QStringList blues;
};

Table tableOf(const QStringList &history, int rows)
{
    Table table;
    for (qsizetype i = history.size() - 1; i >= 0 && table.reds.size() < rows; --i) {
        const ssq::DrawColumns columns = ssq::splitDrawLine(history.at(i));
        table.reds.append(columns.reds);
        table.blues.append(columns.blue);
    }
    return table;
}

// The recipe as written, text by text.
namespace literal {

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

struct Groups {
    QStringList hot, warm, cold;
};

Groups makeGroups(const QStringList &reds)
{
    QStringList keys;
    for (int n = 1; n <= 33; ++n) {
        const QString number = twoDigits(n);
        int count = 0;
        for (int r = 0; r < 30; ++r) {
            if (reds.at(r).contains(number))
                ++count;
        }
        keys.append(twoDigits(count) + u'.' + number);
    }
    keys.sort();
    const int max = keys.last().left(2).toInt();
    const int c = (max * 10 / 3 + 5) / 10;
    Groups g;
    for (const QString &key : std::as_const(keys)) {
        const int d = key.left(2).toInt();
        const QString number = key.mid(3, 2);
        if (d > 2 * c)
            g.hot.append(number);
        else if (d > c)
            g.warm.append(number);
        else
            g.cold.append(number);
    }
    if (g.hot.size() < 2) {
        for (const QString &key : { keys.at(32), keys.at(31) }) {
            if (!g.hot.contains(key.mid(3, 2)))
                g.hot.append(key.mid(3, 2));
        }
    }
    return g;
}

bool passFilters(const QStringList &cand, const QString &newest, const QStringList &history)
{
    int v[6];
    int sum = 0;
    for (int i = 0; i < 6; ++i) {
        v[i] = cand.at(i).toInt();
        sum += v[i];
    }
    if (sum < 75 || sum > 129)
        return false;
    int even = 0;
    for (int x : v)
        even += x % 2 == 0;
    if (even < 2 || even > 4)
        return false;
    int residues[3] = {};
    for (int x : v)
        ++residues[x % 3];
    for (int r : residues) {
        if (r > 4)
            return false;
    }
    int gaps[5];
    for (int i = 0; i < 5; ++i)
        gaps[i] = v[i + 1] - v[i];
    for (int g = 1; g <= 28; ++g) {
        int same = 0;
        for (int x : gaps)
            same += x == g;
        if (same > 3)
            return false;
    }
    int small = 0, medium = 0, large = 0;
    for (int x : gaps) {
        if (x <= 6)
            ++small;
        else if (x <= 10)
            ++medium;
        else
            ++large;
    }
    if (small < 3 || small > 4 || medium > 1 || large > 1)
        return false;
    for (int pos : { 0, 1 }) {
        const int limit = pos == 0 ? 3 : 2;
        for (const QString &a : cand) {
            int same = 0;
            for (const QString &b : cand)
                same += a.at(pos) == b.at(pos);
            if (same > limit)
                return false;
        }
    }
    int repeats = 0;
    for (const QString &x : cand)
        repeats += newest.contains(x);
    if (repeats < 1 || repeats > 3)
        return false;
    QString text;
    if (!history.isEmpty())
        text = history.join(u"\r\n"_s) + u"\r\n"_s;
    return !text.contains(cand.join(u' '));
}

void pickFrom(QStringList &cand, const QStringList &group, int until, QRandomGenerator &random)
{
    while (cand.size() < until) {
        const QString &number = group.at(random.bounded(int(group.size())));
        if (!cand.contains(number))
            cand.append(number);
    }
}

ssq::Bet generate(
    const QStringList &reds, const QStringList &blues, const QStringList &history, QRandomGenerator &random)
{
    const Groups g = makeGroups(reds);
    const auto size = [&](const QStringList &group) {
        return group.isEmpty() ? 0 : 1 + int(random.bounded(int(group.size())));
    };
    QStringList cand;
    for (;;) {
        int l, k, m;
        do {
            l = size(g.hot);
            k = size(g.warm);
            m = size(g.cold);
        } while (!(l >= 2 && l <= 4 && k >= 2 && k <= 4 && m <= 2 && l + k + m == 6));
        cand.clear();
        pickFrom(cand, g.hot, l, random);
        pickFrom(cand, g.warm, l + k, random);
        if (cand.size() < 6)
            pickFrom(cand, g.cold, 6, random);
        cand.sort();
        if (passFilters(cand, reds.at(0), history))
            break;
    }
    QStringList choices;
    for (int r = 0; r < 6; ++r) {
        if (!choices.contains(blues.at(r)))
            choices.append(blues.at(r));
    }
    return { cand, choices.at(random.bounded(int(choices.size()))) };
}

} // namespace literal

struct Figures {
    double median = 0;
    double p99 = 0;
    double worst = 0;
    double mean = 0;
};

// Times `run` once per seed; microseconds.
template <typename Run> Figures timeEach(int count, Run run)
{
    std::vector<double> micros;
    micros.reserve(count);
    for (int i = 0; i < count; ++i) {
        QRandomGenerator random(quint32(0x5eed0000u + i));
        QElapsedTimer timer;
        timer.start();
        run(random);
        micros.push_back(timer.nsecsElapsed() / 1000.0);
    }
    Figures f;
    for (double m : micros)
        f.mean += m;
    f.mean /= count;
    std::sort(micros.begin(), micros.end());
    f.median = micros[micros.size() / 2];
    f.p99 = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    f.worst = micros.back();
    return f;
}

void printRow(const char *name, const Figures &f)
{
    std::printf("%-38s %10.1f %10.1f %10.1f %10.1f\n", name, f.median, f.p99, f.worst, f.mean);
}

// A table whose rows 1 to 29 give each number the count asked for, with
// `newest` in row 0.
Table tableWithCounts(const std::vector<int> &counts, const QString &newest)
{
    Table table;
    for (int row = 0; row < 100; ++row) {
        QStringList numbers;
        if (row == 0 && !newest.isEmpty())
            numbers.append(newest);
        for (int n = 1; n <= 33; ++n) {
            if (row >= 1 && row <= counts[n])
                numbers.append(literal::twoDigits(n));
        }
        table.reds.append(numbers.join(u' '));
        table.blues.append(literal::twoDigits(1 + row % 16));
    }
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QFile file(QStringLiteral(SSQ_REAL_HISTORY));
    if (!file.open(QIODevice::ReadOnly)) {
        std::printf("skipped: %s not found\n", SSQ_REAL_HISTORY);
        return 0;
    }
    QStringList history = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : history) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    const Table table = tableOf(history, 100);
    std::printf(
        "history: %lld lines; table: %lld rows\n\n", qlonglong(history.size()), qlonglong(table.reds.size()));

    int made = 0;
    const Figures picker = timeEach(20000, [&](QRandomGenerator &random) {
        made += ssq::generateBet(table.reds, table.blues, history, random).bet.has_value();
    });
    // A list the picker has not seen: the filter-9 index is built first, as on
    // the first request after each fill of the history list.
    std::vector<QStringList> freshLists(200, history);
    for (QStringList &list : freshLists)
        list.detach();
    int fresh = 0;
    const Figures firstOnList = timeEach(int(freshLists.size()), [&](QRandomGenerator &random) {
        ssq::generateBet(table.reds, table.blues, freshLists[fresh++], random);
    });
    const Figures plain = timeEach(
        1000, [&](QRandomGenerator &random) { literal::generate(table.reds, table.blues, history, random); });
    if (made != 20000)
        std::printf("warning: %d of 20000 requests gave no bet\n", made);

    std::printf("per bet, microseconds                      median        p99      worst       mean\n");
    printRow("picker (generateBet)", picker);
    printRow("picker, first request on a new list", firstOnList);
    printRow("literal rendering", plain);
    std::printf("picker / literal: median 1/%.0f, mean 1/%.0f, p99 1/%.0f\n\n", plain.median / picker.median,
        plain.mean / picker.mean, plain.p99 / picker.p99);

    std::printf("no-bet and fallback cases, microseconds    median        p99      worst       mean\n");
    double worstNoBet = 0;
    const auto limitCase = [&](const char *name, const Table &t, int attemptCap, bool expectBet) {
        int bets = 0;
        const Figures f = timeEach(50, [&](QRandomGenerator &random) {
            bets += ssq::generateBet(t.reds, t.blues, history, random, attemptCap).bet.has_value();
        });
        printRow(name, f);
        if ((bets > 0) != expectBet)
            std::printf("  unexpected: %d of 50 requests gave a bet\n", bets);
        if (!expectBet)
            worstNoBet = std::max(worstNoBet, f.worst);
        return f;
    };

    limitCase("29 rows", tableOf(history, 29), ssq::kDefaultAttemptCap, false);
    Table empty;
    for (int i = 0; i < 30; ++i) {
        empty.reds.append(QString());
        empty.blues.append(QString());
    }
    limitCase("30 empty rows", empty, ssq::kDefaultAttemptCap, false);

    Table newestEmptied = table;
    newestEmptied.reds[0].clear();
    limitCase("nothing passes (row 0 empty)", newestEmptied, ssq::kDefaultAttemptCap, false);

    // The largest candidate space groups can give: 16 hot, 17 warm, no cold,
    // 913,920 candidates. An empty row 0 lets nothing pass.
    std::vector<int> counts(34, 4);
    for (int n = 1; n <= 16; ++n)
        counts[n] = 7;
    const Figures cappedLargest = limitCase(
        "nothing passes, largest space", tableWithCounts(counts, QString()), ssq::kDefaultAttemptCap, false);

    // The walk after the attempt cap, forced: every candidate examined, many
    // passing.
    limitCase("real table, every candidate examined", table, 0, true);
    const Figures walkLargest = limitCase(
        "largest space, every candidate examined", tableWithCounts(counts, u"03 08 15 21 27 30"_s), 0, true);

    std::printf("\nworst no-bet answer: %.1f ms\n", worstNoBet / 1000);
    std::printf("bound for any request (cap of %d attempts, then a full walk of the largest space): %.1f ms"
                " (target 50 ms)\n",
        ssq::kDefaultAttemptCap, (cappedLargest.worst + walkLargest.worst) / 1000);
    return 0;
}

// Importing a 50 MB file of 1.25 million lines (the real history over and
// over, in the history file's own form) on the real window (offscreen), from
// the moment the file is named until the table shows the imported draws: the
// file is read and checked, the user's 导入 is given at once, the new draws
// are written and the table filled. A 1 ms heartbeat timer runs on the UI
// thread; the longest gap between two of its ticks is the longest time the
// window could not react. The yardstick is loadHistory() of the same file as
// a history file, run just before the import in the same round, so that both
// of a round meet the same load on the machine; the figure is the median of
// the rounds' ratios. Goals: the import takes at most 1.5 times the
// yardstick, the longest stall stays under 50 ms. Each round then times the
// import's steps one by one off the window (read, decode, parse and check,
// write), so that the time above the yardstick can be told apart.
// Run it from a release build.
#include "history/drawimport.h"
#include "history/historyfile.h"
#include "tests/tst_picker_support.h"
#include "ui/frame/application.h"
#include "ui/history/historyimport.h"
#include "ui/history/importpanel.h"
#include "ui/frame/main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kLines = 1'250'000;
constexpr int kRounds = 5;

struct ImportFigures {
    double importMs = 0;
    double longestStallMs = 0;
    bool done = false;
    // When, from the start, the worker's plan came back, the user's 导入 was
    // given, and the worker's write came back; the rest until importMs is the
    // history's new read and the table's fill.
    double plannedMs = 0;
    double confirmedMs = 0;
    double writtenMs = 0;
};

ImportFigures importOnce(const QString &file, const QString &newestIssue)
{
    QFile::remove(ssq::historyFilePath());
    ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
    links.showMessage = [](QWidget *, const QString &text) { std::printf("message: %s\n", qPrintable(text)); };
    links.openUrl = [](const QUrl &) {};
    links.startDownload = [](const ssq::DownloadSettings &) { return false; };
    links.stopDownload = [](int) { return true; };
    ssq::TQuenzo_Main window(links);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        std::printf("window not exposed\n");
    QTest::qWait(200); // past the first paint and the start-up poll
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("StringGrid1"));

    ImportFigures figures;
    QElapsedTimer clock;
    qint64 lastBeat = 0;
    bool started = false;
    qint64 startedAt = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        if (!started)
            return;
        const qint64 now = clock.nsecsElapsed();
        figures.longestStallMs = std::max(figures.longestStallMs, double(now - lastBeat) / 1e6);
        lastBeat = now;
        if (auto *panel = window.findChild<ssq::ImportPanel *>(); panel && panel->confirmButton()->isEnabled()) {
            figures.confirmedMs = double(clock.nsecsElapsed() - startedAt) / 1e6;
            panel->confirmButton()->click();
        }
        const QTableWidgetItem *newest = table->item(0, 0);
        if (!figures.done && newest && newest->text() == newestIssue) {
            figures.importMs = double(now - startedAt) / 1e6;
            figures.done = true;
            QCoreApplication::exit();
        }
    });
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(); });
    limit.start(120'000);
    clock.start();
    heartbeat.start();
    QTimer::singleShot(0, &window, [&] {
        started = true;
        lastBeat = startedAt = clock.nsecsElapsed();
        window.importDraws(file);
        // Its results come back through the event loop, after this connection.
        auto *import = window.findChild<ssq::HistoryImport *>();
        QObject::connect(import, &ssq::HistoryImport::planned, &window,
            [&] { figures.plannedMs = double(clock.nsecsElapsed() - startedAt) / 1e6; });
        QObject::connect(import, &ssq::HistoryImport::written, &window,
            [&] { figures.writtenMs = double(clock.nsecsElapsed() - startedAt) / 1e6; });
    });
    QCoreApplication::exec();
    return figures;
}

// The longest heartbeat gap over the same time with nothing to do: on a
// busy machine the system's own scheduling shows here, and the import's
// stall can be read against it.
double idleStallMs(int forMs)
{
    QElapsedTimer clock;
    qint64 lastBeat = 0;
    double longest = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, double(now - lastBeat) / 1e6);
        lastBeat = now;
    });
    clock.start();
    heartbeat.start();
    QTimer::singleShot(forMs, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    return longest;
}

double msSince(const QElapsedTimer &clock)
{
    return double(clock.nsecsElapsed()) / 1e6;
}

// The import's steps as the worker runs them, one at a time on this thread:
// the file read, its decoding (GBK here, as the window's import finds after
// a first MiB that is not UTF-8; the same decoder as the history's load),
// the plan (decoding, then every line parsed and checked), and the write of
// the new draws into an empty history.
struct ImportSteps {
    double readMs = 0;
    double decodeMs = 0;
    double planMs = 0;
    double writeMs = 0;
    qsizetype newDraws = 0;
};

ImportSteps importSteps(const QString &file, const QString &historyPath)
{
    ImportSteps steps;
    QElapsedTimer clock;
    clock.start();
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        return steps;
    const QByteArray bytes = input.read(ssq::kMaxImportBytes + 1);
    steps.readMs = msSince(clock);
    clock.restart();
    const std::optional<ssq::DecodedHistory> decoded = ssq::decodeHistory(bytes);
    steps.decodeMs = msSince(clock);
    clock.restart();
    const ssq::ImportPlan plan = ssq::planImport(bytes, {}, ssq::calendar::lastDrawYear());
    steps.planMs = msSince(clock);
    QFile::remove(historyPath);
    clock.restart();
    const ssq::ImportWrite written = ssq::writeImport(historyPath, plan.newRecords);
    steps.writeMs = msSince(clock);
    steps.newDraws = written.added;
    return steps;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ssq::Application app(argc, argv);
    QDir().mkpath(ssq::dataFolderPath());

    const std::optional<pickertest::RealHistory> real = pickertest::loadRealHistory(0);
    const QStringList history = real ? real->lines : QStringList();
    if (history.isEmpty()) {
        std::printf("the real history is missing: %s\n", SSQ_REAL_HISTORY);
        return 1;
    }
    QStringList lines;
    lines.reserve(kLines);
    while (lines.size() < kLines)
        lines.append(history.mid(0, kLines - lines.size()));
    const QString file = dataHome.filePath(QStringLiteral("draws.dat"));
    ssq::saveHistory(file, lines, ssq::TextEncoding::Ansi);
    std::printf("file: %lld lines, %.1f MB\n", qlonglong(lines.size()), double(QFile(file).size()) / 1e6);
    lines.clear();
    const QString newestIssue = history.last().mid(2, 5);

    // A first load and import run slower than the later ones (the heap grows
    // to hold the file's text and lines); one round that is not counted
    // leaves them out of the pairs.
    {
        QElapsedTimer t;
        t.start();
        const qsizetype warmLines = ssq::loadHistory(file).lines.size();
        const double loadMs = msSince(t);
        const ImportFigures f = importOnce(file, newestIssue);
        std::printf("warm-up, not counted: load as history %.0f ms (%lld lines), import %.0f ms\n", loadMs,
            qlonglong(warmLines), f.importMs);
    }
    std::vector<double> loads, imports, ratios, planned, confirmed, written, reads, decodes, plans, writes;
    double stallWorst = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        const ssq::HistoryText loaded = ssq::loadHistory(file);
        const double loadMs = msSince(t);
        const ImportFigures f = importOnce(file, newestIssue);
        if (!f.done) {
            std::printf("round %d: the import did not finish\n", round + 1);
            return 1;
        }
        const double idleMs = idleStallMs(int(f.importMs));
        const ImportSteps steps = importSteps(file, dataHome.filePath(QStringLiteral("steps.dat")));
        std::printf("round %d: load as history %.0f ms (%lld lines), import %.0f ms: %.2fx; longest stall %.1f ms "
                    "(idle for as long: %.1f ms)\n",
            round + 1, loadMs, qlonglong(loaded.lines.size()), f.importMs, f.importMs / loadMs, f.longestStallMs,
            idleMs);
        std::printf("round %d: in the window: plan back at %.0f ms, 导入 given at %.0f ms, write back at %.0f ms, "
                    "table at %.0f ms\n",
            round + 1, f.plannedMs, f.confirmedMs, f.writtenMs, f.importMs);
        std::printf("round %d: steps alone: read %.0f ms, decode %.0f ms, plan %.0f ms (decode included), "
                    "write %.0f ms (%lld draws)\n",
            round + 1, steps.readMs, steps.decodeMs, steps.planMs, steps.writeMs, qlonglong(steps.newDraws));
        loads.push_back(loadMs);
        imports.push_back(f.importMs);
        ratios.push_back(f.importMs / loadMs);
        planned.push_back(f.plannedMs);
        confirmed.push_back(f.confirmedMs - f.plannedMs);
        written.push_back(f.writtenMs - f.confirmedMs);
        reads.push_back(steps.readMs);
        decodes.push_back(steps.decodeMs);
        plans.push_back(steps.planMs - steps.decodeMs);
        writes.push_back(steps.writeMs);
        stallWorst = std::max(stallWorst, f.longestStallMs);
        std::fflush(stdout);
    }
    std::printf("medians of %d rounds: load %.0f ms, import %.0f ms; in the window: plan on the worker %.0f ms, "
                "then panel and 导入 %.0f ms, write %.0f ms; steps alone: read %.0f ms, decode %.0f ms, "
                "parse and check %.0f ms, write %.0f ms\n",
        kRounds, median(loads), median(imports), median(planned), median(confirmed), median(written), median(reads),
        median(decodes), median(plans), median(writes));
    const double ratio = median(ratios);
    std::printf("median of the rounds' import/load ratios %.2fx (goal at most 1.5x); worst stall %.1f ms "
                "(goal under 50 ms)\n",
        ratio, stallWorst);
    return ratio <= 1.5 && stallWorst < 50 ? 0 : 1;
}

// Importing a 50 MB file of 1.25 million lines (the real history over and
// over, in the history file's own form) on the real window (offscreen), from
// the moment the file is named until the table shows the imported draws: the
// file is read and checked, the user's 导入 is given at once, the new draws
// are written and the table filled. A 1 ms heartbeat timer runs on the UI
// thread; the longest gap between two of its ticks is the longest time the
// window could not react. The yardstick, measured in the same run, is
// loadHistory() of the same file as a history file. Goals: the import takes
// at most 1.5 times the yardstick, the longest stall stays under 50 ms.
// Run it from a release build.
#include "history/historyfile.h"
#include "tests/tst_picker_support.h"
#include "ui/application.h"
#include "ui/importpanel.h"
#include "ui/main.h"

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

namespace {

constexpr int kLines = 1'250'000;
constexpr int kRounds = 3;

struct ImportFigures {
    double importMs = 0;
    double longestStallMs = 0;
    bool done = false;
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
        if (auto *panel = window.findChild<ssq::ImportPanel *>(); panel && panel->confirmButton()->isEnabled())
            panel->confirmButton()->click();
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

    double loadBest = 1e18;
    double importBest = 1e18;
    double stallWorst = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer t;
        t.start();
        const ssq::HistoryText loaded = ssq::loadHistory(file);
        const double loadMs = double(t.nsecsElapsed()) / 1e6;
        const ImportFigures f = importOnce(file, newestIssue);
        if (!f.done) {
            std::printf("round %d: the import did not finish\n", round + 1);
            return 1;
        }
        const double idleMs = idleStallMs(int(f.importMs));
        std::printf("round %d: idle for as long, longest gap %.1f ms\n", round + 1, idleMs);
        std::printf("round %d: load as history %.0f ms (%lld lines), import %.0f ms, longest stall %.1f ms\n",
            round + 1, loadMs, qlonglong(loaded.lines.size()), f.importMs, f.longestStallMs);
        loadBest = std::min(loadBest, loadMs);
        importBest = std::min(importBest, f.importMs);
        stallWorst = std::max(stallWorst, f.longestStallMs);
    }
    const double ratio = importBest / loadBest;
    std::printf("best load %.0f ms, best import %.0f ms: %.2fx (goal at most 1.5x); worst stall %.1f ms (goal under 50 ms)\n",
        loadBest, importBest, ratio, stallWorst);
    return ratio <= 1.5 && stallWorst < 50 ? 0 : 1;
}

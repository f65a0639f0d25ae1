// The 冷热分布 panel on the real history, in the real window on the
// offscreen platform:
//  - opening the panel the first time: from the command to the chart's first
//    paint, with the table filled from the real history; the goal is 50 ms;
//  - the window's time to first paint (construction, show, first paint of the
//    window and every child), as shipped, where the panel is built on first
//    open, and with the panel built before the window shows, as an eager
//    build would;
//  - what the chart adds to the window's construction: its one command,
//    timed by adding one more such command to a window;
//  - yardstick: the first paint of a bare window of the same size that tiles
//    the same background.
// Rounds alternate the three kinds; medians and worst cases are printed.
#include "history/historyfile.h"
#include "tests/quietlinks.h"
#include "tests/tst_picker_support.h"
#include "ui/pick/chartpanel.h"
#include "ui/pick/frequencychartview.h"
#include "ui/frame/main.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using ssq::TQuenzo_Main;

namespace {

constexpr int kRounds = 31;

struct Stats {
    double median = 0;
    double worst = 0;
};

Stats statsOf(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return { values.at(values.size() / 2), values.constLast() };
}

// Sees the first paint of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Runs the event loop until the widget has painted; false after 5 s.
bool waitForPaint(const PaintWatch &watch)
{
    QElapsedTimer limit;
    limit.start();
    while (!watch.painted && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // The window's paint is followed by its children's in the same pass.
    QCoreApplication::processEvents();
    return watch.painted;
}

// The yardstick: a bare window that paints the background as the window does.
class BareWindow : public QWidget {
public:
    BareWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , m_background(QStringLiteral(":/background.png"))
    {
        setFixedSize(540, 960);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawTiledPixmap(rect(), m_background);
    }

private:
    QPixmap m_background;
};

// No dialogs and no network: ssq.dat already holds the real history, so a
// "download" ends at once and the poll fills the table.
ssq::MainWindowLinks offlineLinks()
{
    ssq::MainWindowLinks links = quietLinks();
    links.startDownload = [](const ssq::DownloadSettings &settings) {
        settings.finished->storeRelease(1);
        return true;
    };
    return links;
}

QAction *chartCommand(const QWidget *window)
{
    return window->findChild<QAction *>(QStringLiteral("showChart"));
}

// Milliseconds from nothing to the first paint of what `make` builds.
double timeToFirstPaint(const std::function<std::unique_ptr<QWidget>()> &make)
{
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QWidget> widget = make();
    PaintWatch watch(widget.get());
    widget->show();
    if (!waitForPaint(watch)) {
        std::fprintf(stderr, "the window did not paint\n");
        std::exit(1);
    }
    return timer.nsecsElapsed() / 1e6;
}

// Milliseconds from the chart command to the chart's first paint, in a
// window whose table holds the real history.
double timeToFirstChart()
{
    auto window = std::make_unique<TQuenzo_Main>(offlineLinks());
    PaintWatch windowWatch(window.get());
    window->show();
    waitForPaint(windowWatch);
    // The poll fills the table on its next tick; don't wait the full second.
    window->findChild<QTimer *>(QStringLiteral("Timer2"))->setInterval(1);
    const auto *table = window->findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    QElapsedTimer limit;
    limit.start();
    while ((table->rowCount() != 100 || !table->item(0, 2) || table->item(0, 2)->text().isEmpty())
        && limit.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (table->rowCount() != 100 || window->findChild<ssq::ChartPanel *>()) {
        std::fprintf(stderr, "the table was not filled, or the chart panel was built before it opened\n");
        std::exit(1);
    }

    QElapsedTimer timer;
    timer.start();
    chartCommand(window.get())->trigger();
    auto *panel = window->findChild<ssq::ChartPanel *>();
    if (!panel || !panel->chartView()) {
        std::fprintf(stderr, "the chart command opened no chart\n");
        std::exit(1);
    }
    PaintWatch chartWatch(panel->chartView());
    waitForPaint(chartWatch);
    const double ms = timer.nsecsElapsed() / 1e6;
    if (panel->chartView()->chart().isEmpty()) {
        std::fprintf(stderr, "the chart shows no draws\n");
        std::exit(1);
    }
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const std::optional<pickertest::RealHistory> real = pickertest::loadRealHistory();
    if (!real) {
        std::printf("the real history is missing: %s\n", SSQ_REAL_HISTORY);
        return 1;
    }
    const QStringList &lines = real->lines;
    QTemporaryDir data;
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QDir().mkpath(ssq::dataFolderPath());
    ssq::saveHistory(ssq::historyFilePath(), lines, ssq::TextEncoding::Ansi);

    const auto bare = [] { return std::unique_ptr<QWidget>(new BareWindow); };
    const auto lazy = [] { return std::unique_ptr<QWidget>(new TQuenzo_Main(offlineLinks())); };
    const auto eager = [] {
        auto window = std::make_unique<TQuenzo_Main>(offlineLinks());
        QAction *chart = chartCommand(window.get());
        chart->trigger();
        window->findChild<ssq::ChartPanel *>()->closeAction()->trigger();
        return std::unique_ptr<QWidget>(window.release());
    };

    // The first of each in the process loads fonts, style sheet and pictures
    // for the first time, as the program does once: a window, then its chart.
    timeToFirstPaint(bare);
    const double firstWindowMs = timeToFirstPaint(lazy);
    const double firstChartMs = timeToFirstChart();
    timeToFirstPaint(eager);

    // The window's construction differs from one without the chart by the
    // command alone: add as many again to one window and time them.
    double commandUs = 0;
    {
        TQuenzo_Main window(offlineLinks());
        constexpr int kCommands = 200;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kCommands; ++i) {
            window.addCommand(TQuenzo_Main::CommandPlace::PickPageMenu, QStringLiteral("extra%1").arg(i),
                QStringLiteral("冷热分布"), { QKeySequence(Qt::CTRL | Qt::Key_H) }, [] {});
        }
        commandUs = timer.nsecsElapsed() / 1e3 / kCommands;
    }

    QList<double> bareMs, lazyMs, eagerMs, chartMs;
    for (int round = 0; round < kRounds; ++round) {
        bareMs.append(timeToFirstPaint(bare));
        lazyMs.append(timeToFirstPaint(lazy));
        eagerMs.append(timeToFirstPaint(eager));
        chartMs.append(timeToFirstChart());
    }

    const Stats yard = statsOf(bareMs);
    const auto print = [&](const char *what, const Stats &stats) {
        std::printf("%-48s median %7.2f ms  worst %7.2f ms  (%5.2f x yardstick)\n", what, stats.median,
            stats.worst, stats.median / yard.median);
    };
    std::printf("%d draws; first in the process, then %d rounds\n", int(lines.size()), kRounds);
    std::printf("%-48s %7.2f ms\n", "first window of the process, first paint", firstWindowMs);
    std::printf("%-48s %7.2f ms\n", "first chart of the process, first open", firstChartMs);
    print("yardstick: bare window, first paint", yard);
    print("window first paint, chart built on first open", statsOf(lazyMs));
    print("window first paint, chart built before show", statsOf(eagerMs));
    std::printf("%-48s %7.2f us each\n", "the chart's command added to a window", commandUs);
    const Stats chart = statsOf(chartMs);
    print("chart panel, first open to first paint", chart);
    const double slowest = std::max(firstChartMs, chart.worst);
    std::printf("chart panel first open: slowest %.2f ms against a goal of 50 ms: %s\n", slowest,
        slowest <= 50 ? "met" : "NOT MET");
    return slowest <= 50 ? 0 : 1;
}

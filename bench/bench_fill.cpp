// The history table's fill after a download, on the real window (offscreen):
// how long the user-interface thread stays blocked, for the real history and
// for a 50 MB file of 1.25 million lines. A 1 ms heartbeat timer runs on the
// UI thread; the longest gap between two of its ticks, from the tick that
// starts the fill until the table shows the newest draw, is the longest time
// the window could not react. Also times loadHistory alone on each file.
// Run it from a release build.
#include "history/historyfile.h"
#include "ui/application.h"
#include "ui/main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// Lines of the draw-record form, oldest first; the issue counts up.
QStringList syntheticLines(int count)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int reds = i % 28;
        lines.append(QStringLiteral("%1:2026-08-20…%2 %3 %4 %5 %6 %7+%8")
                         .arg(1000000 + i)
                         .arg(reds + 1, 2, 10, QLatin1Char('0'))
                         .arg(reds + 2, 2, 10, QLatin1Char('0'))
                         .arg(reds + 3, 2, 10, QLatin1Char('0'))
                         .arg(reds + 4, 2, 10, QLatin1Char('0'))
                         .arg(reds + 5, 2, 10, QLatin1Char('0'))
                         .arg(reds + 6, 2, 10, QLatin1Char('0'))
                         .arg(i % 16 + 1, 2, 10, QLatin1Char('0')));
    }
    return lines;
}

// Notes the moment a timer event reaches the poll timer, before its handler runs.
class TickWatch : public QObject {
public:
    explicit TickWatch(std::function<void()> onTick)
        : m_onTick(std::move(onTick))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            m_onTick();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTick;
};

struct FillFigures {
    double longestStallMs = 0;
    double fillMs = 0; // from the tick that found the counter raised to the filled table
    bool filled = false;
};

// Shows the window, lets its fake download end at once and waits for the
// fill that shows `newestIssue` in row 0.
FillFigures measureFill(const QString &newestIssue)
{
    QAtomicInt *finished = nullptr;
    ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
    links.showMessage
        = [](QWidget *, const QString &text) { std::printf("message: %s\n", qPrintable(text)); };
    links.openUrl = [](const QUrl &) {};
    links.startDownload = [&finished](const ssq::DownloadSettings &settings) {
        finished = settings.finished;
        finished->storeRelease(0);
        return true;
    };
    links.stopDownload = [](int) { return true; };

    ssq::TQuenzo_Main window(links);
    window.show();
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
    auto *poll = window.findChild<QTimer *>(QStringLiteral("Timer2"));

    FillFigures figures;
    QElapsedTimer clock;
    clock.start();
    qint64 lastBeat = 0;
    qint64 tickAt = -1; // when the poll's tick that finds the counter raised arrived
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        // A gap that ends after the tick may hold the fill.
        if (tickAt >= 0)
            figures.longestStallMs = std::max(figures.longestStallMs, double(now - lastBeat) / 1e6);
        lastBeat = now;
        const QTableWidgetItem *newest = table->item(0, 0);
        if (tickAt >= 0 && newest && newest->text() == newestIssue) {
            figures.fillMs = double(now - tickAt) / 1e6;
            figures.filled = true;
            QCoreApplication::exit();
        }
    });
    heartbeat.start();
    TickWatch tickWatch([&] {
        if (tickAt < 0 && finished && finished->loadAcquire() > 0)
            tickAt = clock.nsecsElapsed();
    });
    poll->installEventFilter(&tickWatch);

    // The fake download ends at once; the poll's next tick starts the fill.
    QTimer::singleShot(0, [&] { finished->fetchAndAddOrdered(1); });
    QTimer::singleShot(60'000, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    return figures;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dataHome;
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    ssq::Application app(argc, argv);
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QDir().mkpath(ssq::dataFolderPath());
    const QString path = ssq::historyFilePath();

    QStringList real;
    QFile realFile(QStringLiteral(SSQ_REAL_HISTORY));
    if (realFile.open(QIODevice::ReadOnly | QIODevice::Text))
        real = QString::fromUtf8(realFile.readAll()).split(u'\n', Qt::SkipEmptyParts);

    struct Case {
        const char *label;
        QStringList lines;
    };
    QList<Case> cases;
    if (!real.isEmpty())
        cases.append({ "real history, 3,493 lines", real });
    cases.append({ "1.25 million lines, 50 MB", syntheticLines(1'250'000) });

    std::printf("the table's fill on the UI thread (the window offscreen; GBK file, CR LF)\n");
    std::printf(
        "  %-28s %10s %14s %16s %14s\n", "file", "size", "loadHistory", "longest stall", "tick to table");
    for (const Case &c : cases) {
        ssq::saveHistory(path, c.lines, ssq::TextEncoding::Ansi);
        const double sizeMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
        QElapsedTimer clock;
        clock.start();
        const qsizetype loaded = ssq::loadHistory(path).lines.size();
        const double loadMs = clock.nsecsElapsed() / 1e6;
        if (loaded != c.lines.size()) {
            std::printf(
                "loadHistory gave %lld lines instead of %lld\n", qint64(loaded), qint64(c.lines.size()));
            return 1;
        }
        const FillFigures fill = measureFill(c.lines.constLast().mid(2, 5));
        if (!fill.filled) {
            std::printf("%s: the table was not filled within a minute\n", c.label);
            return 1;
        }
        std::printf("  %-28s %6.1f MiB %11.1f ms %13.1f ms %11.1f ms\n", c.label, sizeMiB, loadMs,
            fill.longestStallMs, fill.fillMs);
    }
    std::printf("  a fill should never stall the window for more than about 100 ms\n");
    return 0;
}

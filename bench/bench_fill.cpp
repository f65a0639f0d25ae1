// The history table's fill after a download, on the real window (offscreen):
// how long the user-interface thread stays blocked, for the real history and
// for a 50 MB file of 1.25 million lines, at the first fill and at a refill
// after an update (which also replaces the list of the fill before). A 1 ms heartbeat timer runs on the
// UI thread; the longest gap between two of its ticks, from the tick that
// starts the fill until the table shows the newest draw, is the longest time
// the window could not react. Also times loadHistory alone on each file.
// Run it from a release build.
#include "history/historyfile.h"
#include "ui/frame/application.h"
#include "ui/frame/main.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// Lines of the draw-record form, oldest first; the issue counts up.
QStringList syntheticLines(int count, int first = 0)
{
    QStringList lines;
    lines.reserve(count);
    for (int i = first; i < first + count; ++i) {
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

// The real window with a fake download that the probe ends at will, and a
// 1 ms heartbeat on the UI thread.
class FillProbe {
public:
    FillProbe()
    {
        ssq::MainWindowLinks links = ssq::MainWindowLinks::defaults();
        links.showMessage
            = [](QWidget *, const QString &text) { std::printf("message: %s\n", qPrintable(text)); };
        links.openUrl = [](const QUrl &) {};
        links.startDownload = [this](const ssq::DownloadSettings &settings) {
            m_finished = settings.finished;
            m_finished->storeRelease(0);
            return true;
        };
        links.stopDownload = [](int) { return true; };
        m_window = std::make_unique<ssq::TQuenzo_Main>(links);
        m_window->show();
        m_table = m_window->findChild<QTableWidget *>(QStringLiteral("StringGrid1"));
        m_window->findChild<QTimer *>(QStringLiteral("Timer2"))->installEventFilter(&m_tickWatch);

        m_clock.start();
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        m_heartbeat.setInterval(1);
        QObject::connect(&m_heartbeat, &QTimer::timeout, [this] { beat(); });
        m_heartbeat.start();
    }

    // The update command: a new fake run starts.
    void update() { m_window->findChild<QAction *>(QStringLiteral("updateHistory"))->trigger(); }

    // Ends the fake run and waits for the fill that shows `newestIssue` in
    // row 0.
    FillFigures fill(const QString &newestIssue)
    {
        m_figures = {};
        m_newestIssue = newestIssue;
        m_tickAt = -1;
        QTimer::singleShot(0, [this] { m_finished->fetchAndAddOrdered(1); });
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(); });
        limit.start(60'000);
        QCoreApplication::exec();
        return m_figures;
    }

private:
    void beat()
    {
        const qint64 now = m_clock.nsecsElapsed();
        // A gap that ends after the tick may hold the fill.
        if (m_tickAt >= 0)
            m_figures.longestStallMs = std::max(m_figures.longestStallMs, double(now - m_lastBeat) / 1e6);
        m_lastBeat = now;
        const QTableWidgetItem *newest = m_table->item(0, 0);
        if (m_tickAt >= 0 && !m_figures.filled && newest && newest->text() == m_newestIssue) {
            m_figures.fillMs = double(now - m_tickAt) / 1e6;
            m_figures.filled = true;
            QCoreApplication::exit();
        }
    }

    std::unique_ptr<ssq::TQuenzo_Main> m_window;
    QTableWidget *m_table = nullptr;
    QAtomicInt *m_finished = nullptr;
    QElapsedTimer m_clock;
    QTimer m_heartbeat;
    qint64 m_lastBeat = 0;
    qint64 m_tickAt = -1; // when the poll's tick that finds the counter raised arrived
    TickWatch m_tickWatch { [this] {
        if (m_tickAt < 0 && m_finished && m_finished->loadAcquire() > 0)
            m_tickAt = m_clock.nsecsElapsed();
    } };
    FillFigures m_figures;
    QString m_newestIssue;
};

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
    std::printf("  %-28s %-7s %10s %14s %16s %14s\n", "file", "", "size", "loadHistory", "longest stall",
        "tick to table");
    for (Case &c : cases) {
        FillProbe probe;
        for (const char *fill : { "fill", "refill" }) {
            if (qstrcmp(fill, "refill") == 0) {
                // After an update the file has one draw more.
                c.lines.append(syntheticLines(1, int(c.lines.size())).constFirst());
                probe.update();
            }
            ssq::saveHistory(path, c.lines, ssq::TextEncoding::Ansi);
            const double sizeMiB = double(QFile(path).size()) / (1024.0 * 1024.0);
            // Timed on a thread of its own, so that freeing what it read
            // does not fall into the window's measurement.
            double loadMs = 0;
            qsizetype loaded = 0;
            std::unique_ptr<QThread> timing(QThread::create([&] {
                QElapsedTimer clock;
                clock.start();
                loaded = ssq::loadHistory(path).lines.size();
                loadMs = double(clock.nsecsElapsed()) / 1e6;
            }));
            timing->start();
            timing->wait();
            if (loaded != c.lines.size()) {
                std::printf(
                    "loadHistory gave %lld lines instead of %lld\n", qint64(loaded), qint64(c.lines.size()));
                return 1;
            }
            const FillFigures figures = probe.fill(c.lines.constLast().mid(2, 5));
            if (!figures.filled) {
                std::printf("%s: the table was not filled within a minute\n", c.label);
                return 1;
            }
            std::printf("  %-28s %-7s %6.1f MiB %11.1f ms %13.1f ms %11.1f ms\n", c.label, fill, sizeMiB,
                loadMs, figures.longestStallMs, figures.fillMs);
        }
    }
    std::printf("  a fill should never stall the window for more than about 100 ms\n");
    return 0;
}

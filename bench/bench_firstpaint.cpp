// The window's time to first paint, in process: from the start of the
// window's construction until the event loop has painted it once, children
// included. The yardstick, measured in the same run, is a bare widget of
// the window's size with three empty tabs, shown and painted the same way.
//
// Prints the first window of the process (fonts, style sheet and pictures
// loaded for the first time) and the median of the windows after it.
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include "tests/quietlinks.h"
#include "ui/frame/main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRounds = 15;

// Sees the first paint of one widget.
class PaintWatch : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Milliseconds from `make` until the widget it returns has been painted.
double timeToFirstPaint(const std::function<std::unique_ptr<QWidget>()> &make)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> widget = make();
    PaintWatch watch;
    widget->installEventFilter(&watch);
    widget->show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    widget->removeEventFilter(&watch);
    widget.reset();
    QCoreApplication::processEvents();
    return ms;
}

std::unique_ptr<QWidget> makeYardstick()
{
    auto widget = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    widget->setFixedSize(540, 960);
    auto *layout = new QVBoxLayout(widget.get());
    auto *tabs = new QTabWidget;
    for (const char16_t *caption : { u"选号", u"开奖历史", u"帮助" })
        tabs->addTab(new QWidget, QString::fromUtf16(caption));
    layout->addWidget(tabs);
    return widget;
}

// No download and no dialogs: the figure is the window's own.
std::unique_ptr<QWidget> makeWindow()
{
    return std::make_unique<ssq::TQuenzo_Main>(quietLinks());
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QApplication app(argc, argv);

    const double yardstickFirst = timeToFirstPaint(makeYardstick);
    const double windowFirst = timeToFirstPaint(makeWindow);
    std::vector<double> yardstick, window;
    for (int round = 0; round < kRounds; ++round) {
        yardstick.push_back(timeToFirstPaint(makeYardstick));
        window.push_back(timeToFirstPaint(makeWindow));
    }
    std::printf("time to first paint (ms)   yardstick   window   window/yardstick\n");
    std::printf("first in the process       %9.2f  %7.2f   %6.2fx\n", yardstickFirst, windowFirst,
        windowFirst / yardstickFirst);
    std::printf("median of the next %2d      %9.2f  %7.2f   %6.2fx\n", kRounds, median(yardstick),
        median(window), median(window) / median(yardstick));
    return 0;
}

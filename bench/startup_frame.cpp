// The second yardstick for bench_startup: the window's frame with nothing in
// it. What every start of a window like quenzo-ssq's costs before any of its
// content: a frameless, see-through 540×960 window, a style sheet, and the
// two faces of the CJK font that its first paint shows, the title's regular
// face and the tab captions' bold one.
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.setFixedSize(540, 960);
    window.setStyleSheet(QStringLiteral("QWidget { background: #0075A9; color: #F0F8FF; }"
                                        "#title { font-size: 20px; }"
                                        "#tabs { font-size: 15px; font-weight: bold; }"));
    auto *layout = new QVBoxLayout(&window);
    auto *title = new QLabel(QStringLiteral("Quenzo-双色球"));
    title->setObjectName(QStringLiteral("title"));
    auto *tabs = new QLabel(QStringLiteral("选号 开奖历史 帮助"));
    tabs->setObjectName(QStringLiteral("tabs"));
    layout->addWidget(title);
    layout->addWidget(tabs);
    window.show();
    return app.exec();
}

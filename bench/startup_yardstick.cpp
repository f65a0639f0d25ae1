// The yardstick for bench_startup: the least a Qt Widgets program does to put
// a window with Chinese text on the screen. One label, nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("双色球"));
    label.show();
    return app.exec();
}

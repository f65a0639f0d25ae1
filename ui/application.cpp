#include "application.h"

#include "handlerguard.h"
#include "ssq_config.h"

namespace ssq {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The window manager and the task bar find the desktop entry, and with
    // it the name and the icon, by this id.
    setDesktopFileName(QStringLiteral(SSQ_APP_ID));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}

void Application::setErrorReporter(std::function<void(const QString &message)> reporter)
{
    ssq::setErrorReporter(std::move(reporter));
}

} // namespace ssq

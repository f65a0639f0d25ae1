#include "application.h"

#include "handlerguard.h"

namespace ssq {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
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

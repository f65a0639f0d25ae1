#include "application.h"

#include "history/historyfile.h"
#include "ssq_config.h"

#include <QMessageBox>

#include <exception>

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
    } catch (const HistoryError &error) {
        reportError(error.message());
    } catch (const std::exception &error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("发生未知错误。"));
    }
    return false;
}

void Application::setErrorReporter(std::function<void(const QString &message)> reporter)
{
    m_reportError = std::move(reporter);
}

void Application::reportError(const QString &message)
{
    if (m_reportError) {
        m_reportError(message);
        return;
    }
    QMessageBox::critical(activeWindow(), QStringLiteral("Quenzo 双色球"), message);
}

} // namespace ssq

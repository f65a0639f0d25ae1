#include "ui/widgets/handlerguard.h"

#include "ui/widgets/windowcaption.h"

#include "history/historyfile.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace ssq {

namespace {

std::function<void(const QString &)> &errorReporter()
{
    static std::function<void(const QString &)> reporter;
    return reporter;
}

} // namespace

void setErrorReporter(std::function<void(const QString &message)> reporter)
{
    errorReporter() = std::move(reporter);
}

void reportError(const QString &message)
{
    if (const auto &reporter = errorReporter()) {
        reporter(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), windowCaption(), message);
}

void reportCurrentException()
{
    // The report itself must not throw out of a catch block.
    try {
        throw;
    } catch (const HistoryError &error) {
        reportError(error.message());
    } catch (const std::exception &error) {
        reportError(QString::fromUtf8(error.what()));
    } catch (...) {
        reportError(QStringLiteral("发生未知错误。"));
    }
}

} // namespace ssq

#include "ui/frame/application.h"

#include "ui/widgets/handlerguard.h"
#include "ui/history/historyimport.h"
#include "ssq_config.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace ssq {

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    // The window manager and the task bar find the desktop entry, and with
    // it the name and the icon, by this id.
    setDesktopFileName(QStringLiteral(SSQ_APP_ID));
#ifdef __GLIBC__
    // Large blocks (decoded pictures, the read history) are mapped and given
    // back when freed. Left alone, glibc raises this threshold after the
    // first such free, and later blocks stay in the heap for good.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

Application::~Application()
{
    // The window is gone already; a large file still being read for an
    // import gets a little time to end before Qt's own state goes.
    HistoryImport::waitForFileReads(3000);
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

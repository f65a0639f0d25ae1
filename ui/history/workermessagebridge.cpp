#include "ui/history/workermessagebridge.h"

#include "ui/widgets/handlerguard.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QSemaphore>

namespace ssq {

namespace {

// How long a waiting worker sleeps between looks at the closing flag.
constexpr int kWaitSliceMs = 100;

} // namespace

std::shared_ptr<WorkerMessageBridge> WorkerMessageBridge::create(QWidget *window, ShowMessage showMessage)
{
    return std::shared_ptr<WorkerMessageBridge>(new WorkerMessageBridge(window, std::move(showMessage)));
}

WorkerMessageBridge::WorkerMessageBridge(QWidget *window, ShowMessage showMessage)
    : m_window(window)
    , m_showMessage(std::move(showMessage))
{
}

void WorkerMessageBridge::close()
{
    m_closing.storeRelease(1);
}

void WorkerMessageBridge::deliver(const QString &text)
{
    if (m_closing.loadAcquire())
        return;
    // The message goes to the UI thread as a queued call; the worker waits for
    // it in short slices.
    auto dismissed = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [self = shared_from_this(), text, dismissed] {
            // Released however the box ends.
            const auto release = qScopeGuard([&dismissed] { dismissed->release(); });
            runHandler([&] {
                if (!self->m_closing.loadAcquire() && self->m_window)
                    self->m_showMessage(self->m_window, text);
            });
        },
        Qt::QueuedConnection);
    while (!dismissed->tryAcquire(1, kWaitSliceMs)) {
        if (m_closing.loadAcquire())
            return;
    }
}

std::function<void(const QString &)> WorkerMessageBridge::tellUser()
{
    return [self = shared_from_this()](const QString &text) { self->deliver(text); };
}

} // namespace ssq

#pragma once

#include <QApplication>

#include <functional>

namespace ssq {

// The program's application object. Handlers catch their own exceptions (see
// handlerguard.h); this is the last resort for one that escapes any other
// event code: the user sees its message in the same error box and the event
// loop goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);
    ~Application() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // Replaces the error box, for tests: the one reporter of handlers and of
    // this last resort.
    void setErrorReporter(std::function<void(const QString &message)> reporter);
};

} // namespace ssq

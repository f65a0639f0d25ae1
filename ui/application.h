#pragma once

#include <QApplication>

#include <functional>

namespace ssq {

// The program's application object. An exception that escapes an event
// handler does not end the program: the user sees its message in an error
// box and the event loop goes on.
class Application : public QApplication {
    Q_OBJECT

public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    // Replaces the error box, for tests. By default a critical message box
    // with an OK button, over the active window.
    void setErrorReporter(std::function<void(const QString &message)> reporter);

private:
    void reportError(const QString &message);

    std::function<void(const QString &message)> m_reportError;
};

} // namespace ssq

#pragma once

#include <QString>

#include <functional>
#include <utility>

// Every event handler of the window runs inside runHandler(). An exception
// that leaves a handler is caught there, before it can unwind through Qt's
// own frames (which are not exception-safe), and the user sees its message in
// an error box; the event that ran the handler completes normally.
namespace ssq {

// Shows one error message to the user. By default a critical message box with
// an OK button over the active window; tests replace it.
void reportError(const QString &message);
void setErrorReporter(std::function<void(const QString &message)> reporter);

// Call from inside a catch block only: reports the exception being handled.
void reportCurrentException();

template <typename Handler> void runHandler(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        reportCurrentException();
    }
}

} // namespace ssq

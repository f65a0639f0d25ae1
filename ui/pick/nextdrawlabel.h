#pragma once

#include "draws/nextdraw.h"

#include <QDateTime>
#include <QLabel>

#include <functional>
#include <optional>

class QTimer;

namespace ssq {

class PickPage;

// The pick page's line about the next draw (nextDraw's), in the strip above
// the ball column, where it covers and moves nothing: it is no part of the
// page's layout. It is worked out anew at each minute of the clock and as
// soon as the history changes.
class NextDrawLabel : public QLabel {
    Q_OBJECT

public:
    // `now` is the clock, in any zone.
    NextDrawLabel(std::function<QDateTime()> now, PickPage *page);

    // The newest draw of the history just read; nothing when it holds none.
    void setNewestDraw(const std::optional<HeldDraw> &held);

signals:
    // The line now reads otherwise: another minute, stage or draw.
    void lineChanged(const QString &line);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void place();

    std::function<QDateTime()> m_now;
    PickPage *m_page = nullptr;
    QTimer *m_minuteTimer = nullptr;
    std::optional<HeldDraw> m_held;
};

} // namespace ssq

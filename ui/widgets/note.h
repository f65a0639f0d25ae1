#pragma once

#include <QLabel>

class QTimer;

namespace ssq {

// A short text shown over the page for a few seconds: no buttons, not modal,
// and it never takes the focus or a click, so the user goes on working while
// it shows. A new text replaces the one showing and starts the time afresh.
class Note : public QLabel {
    Q_OBJECT

public:
    static constexpr int kShowMs = 3000;

    explicit Note(QWidget *parent, int showMs = kShowMs);

    // Shows `text` centred near the bottom of `area` (parent coordinates).
    void showText(const QString &text, const QRect &area);

private:
    QTimer *m_hideTimer = nullptr;
};

} // namespace ssq

#pragma once

#include <QWidget>

namespace ssq {

// A thin ring that runs round a button while work goes on: a faint full
// circle, and over it a bright arc that turns and grows with the share done.
// It lets clicks through to what lies under it.
class ProgressRing : public QWidget {
    Q_OBJECT

public:
    explicit ProgressRing(QWidget *parent = nullptr);

    // The share done, 0 to 1; below 0 when unknown.
    void setShare(double share);
    double share() const { return m_share; }

    // Turns the arc one step on.
    void advance();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_share = -1;
    int m_angle = 0;
};

} // namespace ssq

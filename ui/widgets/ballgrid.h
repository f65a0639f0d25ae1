#pragma once

#include "draws/betnumbers.h"

#include <QAbstractButton>
#include <QList>
#include <QStringList>
#include <QWidget>

class QGridLayout;

namespace ssq {

// One ball of a BallGrid: a round toggle with its two-digit number. Off it
// is an outline; on it is filled in its colour; as a banker (胆) it is
// filled and ringed, with "胆" beside the number.
class BallToggle : public QAbstractButton {
    Q_OBJECT

public:
    enum class Colour { Red, Blue };

    BallToggle(Colour colour, int number, QWidget *parent = nullptr);

    Colour colour() const { return m_colour; }
    int number() const { return m_number; }
    QString numberText() const;

    bool isBanker() const { return m_banker; }
    void setBanker(bool banker);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void describe();

    Colour m_colour;
    int m_number;
    bool m_banker = false;
};

// 33 red and 16 blue balls to pick numbers by click or by keyboard (arrows
// move, Space toggles), for a drawn result or for a ticket.
//
// The caller sets how many of each may be chosen: a draw is exactly six reds
// and one blue; a multiple ticket 7 to 20 reds and several blues. A click
// that would go over the most is refused. isComplete() says whether the
// counts are within the limits.
//
// With banker mode on (胆拖 tickets) a click cycles a red through off, 拖
// (chosen), 胆 (banker) and off again; the number of bankers has limits of
// its own. Bankers count among the chosen reds.
class BallGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int kReds = kHighestRed;
    static constexpr int kBlues = kHighestBlue;

    explicit BallGrid(QWidget *parent = nullptr);

    void setRedLimit(int least, int most);
    void setBlueLimit(int least, int most);
    void setBankerLimit(int least, int most);
    void setBankerMode(bool on);
    bool bankerMode() const { return m_bankerMode; }

    // Two-digit texts in ascending order. chosenReds() includes the bankers.
    QStringList chosenReds() const;
    QStringList bankerReds() const;
    QStringList chosenBlues() const;

    bool isComplete() const;

    // "01 04 16 22 26 31+04": the chosen reds, "+", the chosen blues.
    QString selectionText() const;
    // Chooses the numbers of such a text (reds before "+", blues after);
    // numbers out of range are ignored. Returns whether every number was
    // taken within the limits.
    bool setSelectionText(const QString &text);
    void clear();

    BallToggle *redBall(int number) const { return m_reds.value(number - 1); }
    BallToggle *blueBall(int number) const { return m_blues.value(number - 1); }

signals:
    void selectionChanged();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void ballClicked(BallToggle *ball);
    int count(const QList<BallToggle *> &balls) const;
    int bankerCount() const;
    void moveFocus(int dx, int dy);

    QList<BallToggle *> m_reds;
    QList<BallToggle *> m_blues;
    int m_redLeast = 6, m_redMost = 6;
    int m_blueLeast = 1, m_blueMost = 1;
    int m_bankerLeast = 0, m_bankerMost = 0;
    bool m_bankerMode = false;
};

} // namespace ssq

#pragma once

#include "picker/generator.h"

#include "draws/betnumbers.h"

#include <QList>
#include <QPixmap>
#include <QWidget>

class QAction;

namespace ssq {

class FlowGrid;
class PictureButton;

// The pick page: a column of seven ball buttons, six red and one blue,
// centred on the page (GridLayout1, Button1 to Button7).
//
// Its context menu lists the page's actions: add one with addAction(); its
// shortcut then works while the page shows.
class PickPage : public QWidget {
    Q_OBJECT

public:
    static constexpr int kBallCount = kRedsPerBet + 1;

    PickPage(const QPixmap &redBall, const QPixmap &blueBall, QWidget *parent = nullptr);

    FlowGrid *grid() const { return m_grid; }
    // The balls in order: the reds 0 to 5, the blue 6.
    const QList<PictureButton *> &balls() const { return m_balls; }
    PictureButton *ball(int index) const { return m_balls.at(index); }

    // Shows a bet in the balls, each ball's tooltip and accessible
    // description explaining its number from what the bet was made from.
    void showBet(const Bet &bet, const BetGrounds &grounds);

    // The bet the balls show as one line, or "" before the first bet.
    QString betText() const;
    // The bet on the balls, once one has been picked.
    std::optional<BetNumbers> bet() const;

private:
    void describeBall(int index, const QString &explanation);

    FlowGrid *m_grid = nullptr;
    QList<PictureButton *> m_balls;
};

} // namespace ssq

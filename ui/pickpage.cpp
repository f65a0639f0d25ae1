#include "pickpage.h"

#include "controls.h"

#include <QGridLayout>

namespace ssq {

namespace {

constexpr int kBallSide = 115;

} // namespace

PickPage::PickPage(const QPixmap &redBall, const QPixmap &blueBall, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PickPage"));
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_grid = new FlowGrid(QSize(kBallSide, kBallSide));
    m_grid->setObjectName(QStringLiteral("GridLayout1"));
    m_grid->setFixedSize(kBallSide, kBallSide * kBallCount);
    layout->addWidget(m_grid, 0, 0, Qt::AlignCenter);

    for (int i = 0; i < kBallCount; ++i) {
        auto *ball = new PictureButton;
        ball->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        ball->setPicture(i < kRedBallCount ? redBall : blueBall);
        ball->setCursor(Qt::PointingHandCursor);
        m_grid->addItem(ball);
        m_balls.append(ball);
    }
}

void PickPage::showBet(const QStringList &reds, const QString &blue)
{
    for (int i = 0; i < kRedBallCount; ++i)
        m_balls.at(i)->setText(reds.at(i));
    m_balls.at(kRedBallCount)->setText(blue);
}

} // namespace ssq

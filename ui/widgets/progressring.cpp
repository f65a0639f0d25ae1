#include "ui/widgets/progressring.h"

#include <QPainter>

namespace ssq {

namespace {

constexpr qreal kPenWidth = 3;
constexpr int kStepDegrees = 15;
// The arc's length when nothing is known yet, and at the least.
constexpr qreal kShortestArc = 0.15;

} // namespace

ProgressRing::ProgressRing(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("UpdateProgress"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ProgressRing::setShare(double share)
{
    m_share = share;
    update();
}

void ProgressRing::advance()
{
    m_angle = (m_angle + kStepDegrees) % 360;
    update();
}

void ProgressRing::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal inset = kPenWidth / 2 + 2;
    const QRectF circle = QRectF(rect()).adjusted(inset, inset, -inset, -inset);

    painter.setPen(QPen(QColor(240, 248, 255, 70), kPenWidth));
    painter.drawEllipse(circle);

    const qreal arc = m_share < 0 ? kShortestArc : std::max(kShortestArc, std::min(1.0, m_share));
    painter.setPen(QPen(QColor(240, 248, 255), kPenWidth, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, anticlockwise; the arc
    // turns clockwise.
    painter.drawArc(circle, (90 - m_angle) * 16, -int(arc * 360 * 16));
}

} // namespace ssq

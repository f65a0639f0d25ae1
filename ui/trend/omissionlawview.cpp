#include "ui/trend/omissionlawview.h"

#include <QPainter>

#include <algorithm>

namespace ssq {

namespace {

constexpr int kLabelHeight = 18;
constexpr int kTextPixels = 13;

QString bucketText(const OmissionLaw &law, std::size_t i)
{
    const int from = law.lower[i];
    if (i + 1 == law.lower.size())
        return QStringLiteral("%1+").arg(from);
    const int to = law.lower[i + 1] - 1;
    return from == to ? QString::number(from) : QStringLiteral("%1-%2").arg(from).arg(to);
}

} // namespace

OmissionLawView::OmissionLawView(QWidget *parent)
    : QWidget(parent)
{
    setMinimumHeight(110);
}

void OmissionLawView::setLaw(const OmissionLaw &law, const QColor &color)
{
    m_law = law;
    m_color = color;
    QStringList parts;
    for (std::size_t i = 0; i < law.lower.size(); ++i) {
        parts.append(QStringLiteral("遗漏%1：实际 %2，理论 %3")
                         .arg(bucketText(law, i))
                         .arg(law.observed[i])
                         .arg(law.expected[i], 0, 'f', 1));
    }
    setAccessibleDescription(parts.join(QStringLiteral("；")));
    update();
}

QSize OmissionLawView::sizeHint() const
{
    return { 500, 120 };
}

void OmissionLawView::paintEvent(QPaintEvent *)
{
    if (m_law.lower.empty() || m_law.stretches == 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(kTextPixels);
    painter.setFont(font);

    const int buckets = int(m_law.lower.size());
    const QRectF plot(0, 4, width(), height() - kLabelHeight - 6);
    double highest = 0;
    for (int i = 0; i < buckets; ++i)
        highest = std::max({ highest, double(m_law.observed[i]), m_law.expected[i] });
    const double slot = plot.width() / buckets;
    const double barWidth = std::max(2.0, slot * 0.36);
    for (int i = 0; i < buckets; ++i) {
        const double x = plot.left() + i * slot + slot * 0.12;
        const double observed = plot.height() * m_law.observed[i] / highest;
        const double expected = plot.height() * m_law.expected[i] / highest;
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_color);
        painter.drawRect(QRectF(x, plot.bottom() - observed, barWidth, observed));
        painter.setPen(QPen(QColor(0xF0, 0xF8, 0xFF), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(x + barWidth + 1, plot.bottom() - expected, barWidth, expected));
        painter.drawText(QRectF(plot.left() + i * slot, plot.bottom() + 2, slot, kLabelHeight), Qt::AlignCenter,
            bucketText(m_law, std::size_t(i)));
    }
}

} // namespace ssq

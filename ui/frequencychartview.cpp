#include "frequencychartview.h"

#include <QList>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace ssq {

namespace {

const QColor kTextColor(0xF0, 0xF8, 0xFF); // alice blue, as the window's texts
const QColor kLineColor(0xFF, 0xFF, 0xFF, 0xD0);
const QColor kBallTextColor(0, 0, 0, 180); // as the ball buttons' texts

constexpr int kMargin = 16;
constexpr int kTextSize = 15;
constexpr int kSmallTextSize = 13;
constexpr int kHeaderRowHeight = 26; // caption, then legend
constexpr int kLineLabelHeight = 20;
constexpr int kNumberColumnWidth = 30;
constexpr int kCountColumnWidth = 28;
constexpr int kBluesHeight = 118; // caption and a row of balls
constexpr int kBlueBallSide = 60;
constexpr int kMinRowHeight = 12;

QFont pixelFont(const QFont &base, int size, bool bold = false)
{
    QFont font = base;
    font.setPixelSize(size);
    font.setBold(bold);
    return font;
}

// Diagonal stripes over a bar: the number is hot only because the hot group
// was topped up to two.
void drawToppedUpMark(QPainter &painter, const QRectF &bar)
{
    painter.save();
    painter.setClipRect(bar);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 2));
    for (qreal x = bar.left() - bar.height(); x < bar.right(); x += 6)
        painter.drawLine(QPointF(x, bar.bottom()), QPointF(x + bar.height(), bar.top()));
    painter.restore();
}

} // namespace

FrequencyChartView::FrequencyChartView(QWidget *parent)
    : QWidget(parent)
    , m_blueBall(QPixmap(QStringLiteral(":/ball_blue.png"))
                     .scaled(kBlueBallSide, kBlueBallSide, Qt::KeepAspectRatio, Qt::SmoothTransformation))
{
    setAttribute(Qt::WA_TranslucentBackground); // the page's background shows through
    setAccessibleName(QStringLiteral("冷热分布图"));
    setChart(FrequencyChart {});
}

void FrequencyChartView::setChart(const FrequencyChart &chart)
{
    m_chart = chart;
    setAccessibleDescription(frequencyChartSummary(m_chart));
    update();
}

QColor FrequencyChartView::heatColor(Heat heat)
{
    switch (heat) {
    case Heat::Hot:
        return QColor(0xFF, 0x5A, 0x4F);
    case Heat::Warm:
        return QColor(0xFF, 0xC1, 0x3D);
    case Heat::Cold:
        break;
    }
    return QColor(0xB8, 0xE2, 0xFF);
}

QSize FrequencyChartView::sizeHint() const
{
    return { 540, 824 };
}

QSize FrequencyChartView::minimumSizeHint() const
{
    return { 320, kHeaderRowHeight * 2 + kLineLabelHeight + kHighestRed * kMinRowHeight + kBluesHeight };
}

void FrequencyChartView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect area = rect().adjusted(kMargin, 0, -kMargin, 0);
    const QFont textFont = pixelFont(font(), kTextSize);
    const QFont smallFont = pixelFont(font(), kSmallTextSize);

    painter.setPen(kTextColor);
    painter.setFont(textFont);
    if (m_chart.isEmpty()) {
        painter.drawText(area, Qt::AlignCenter, frequencyChartSummary(m_chart));
        return;
    }

    const int c = m_chart.c;
    const bool anyToppedUp = std::any_of(
        m_chart.reds.cbegin(), m_chart.reds.cend(), [](const RedFrequency &red) { return red.toppedUp; });

    // Caption, then the legend: each group with the counts it takes.
    int y = 0;
    painter.drawText(QRect(area.left(), y, area.width(), kHeaderRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("近30期红球出现次数"));
    y += kHeaderRowHeight;
    struct LegendItem {
        Heat heat;
        QString text;
    };
    QList<LegendItem> legend = {
        { Heat::Hot, QStringLiteral("热码 >%1").arg(2 * c) },
        { Heat::Warm,
            c + 1 <= 2 * c ? QStringLiteral("温码 %1–%2").arg(c + 1).arg(2 * c) : QStringLiteral("温码") },
        { Heat::Cold, QStringLiteral("冷码 ≤%1").arg(c) },
    };
    painter.setFont(smallFont);
    const QFontMetrics smallMetrics(smallFont);
    int x = area.left();
    const int swatch = 12;
    for (const LegendItem &item : std::as_const(legend)) {
        const QRect box(x, y + (kHeaderRowHeight - swatch) / 2, swatch, swatch);
        painter.fillRect(box, heatColor(item.heat));
        x = box.right() + 6;
        painter.setPen(kTextColor);
        painter.drawText(QRect(x, y, 200, kHeaderRowHeight), Qt::AlignLeft | Qt::AlignVCenter, item.text);
        x += smallMetrics.horizontalAdvance(item.text) + 18;
    }
    if (anyToppedUp) {
        const QRect box(x, y + (kHeaderRowHeight - swatch) / 2, swatch, swatch);
        painter.fillRect(box, heatColor(Heat::Hot));
        drawToppedUpMark(painter, box);
        x = box.right() + 6;
        painter.drawText(QRect(x, y, area.right() - x, kHeaderRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("补入热码"));
    }
    y += kHeaderRowHeight;

    // The bars: the scale leaves room for the count beside the longest bar
    // and puts the 2c line inside the plot even when no count reaches it.
    const int labelTop = y;
    y += kLineLabelHeight;
    const int plotBottom = height() - kBluesHeight;
    const qreal rowHeight = qreal(plotBottom - y) / kHighestRed;
    const int barLeft = area.left() + kNumberColumnWidth + 6;
    const int barSpan = area.right() - kCountColumnWidth - barLeft;
    const int scaleMax = std::max({ m_chart.highestCount, 2 * c + 1, 1 });
    const auto xOfCount = [&](qreal count) { return barLeft + count * barSpan / scaleMax; };
    const qreal barThickness = std::max<qreal>(rowHeight * 0.68, 4);

    for (const RedFrequency &red : m_chart.reds) {
        const qreal rowTop = y + (red.number - kLowestRed) * rowHeight;
        const QRectF row(area.left(), rowTop, area.width(), rowHeight);
        painter.setPen(kTextColor);
        painter.drawText(QRectF(area.left(), rowTop, kNumberColumnWidth, rowHeight),
            Qt::AlignRight | Qt::AlignVCenter, numberText(red.number));
        const QRectF bar(
            barLeft, row.center().y() - barThickness / 2, xOfCount(red.count) - barLeft, barThickness);
        if (red.count > 0) {
            painter.fillRect(bar, heatColor(red.heat));
            if (red.toppedUp)
                drawToppedUpMark(painter, bar);
        }
        painter.setPen(kTextColor);
        painter.drawText(QRectF(bar.right() + 5, rowTop, kCountColumnWidth, rowHeight),
            Qt::AlignLeft | Qt::AlignVCenter, QString::number(red.count));
    }

    // The thresholds, over the bars, labelled above them. When c is 0 both
    // lie on the axis and one label names both.
    painter.setFont(smallFont);
    const QPen linePen(kLineColor, 1.5, Qt::DashLine);
    QList<std::pair<int, QString>> lines;
    if (c == 0) {
        lines.append({ 0, QStringLiteral("c = 2c = 0") });
    } else {
        lines.append({ c, QStringLiteral("c = %1").arg(c) });
        lines.append({ 2 * c, QStringLiteral("2c = %1").arg(2 * c) });
    }
    for (const auto &[count, label] : std::as_const(lines)) {
        const qreal lineX = xOfCount(count);
        painter.setPen(linePen);
        painter.drawLine(QPointF(lineX, labelTop + kLineLabelHeight - 2), QPointF(lineX, plotBottom));
        painter.setPen(kTextColor);
        const int labelWidth = smallMetrics.horizontalAdvance(label) + 4;
        painter.drawText(
            QRectF(lineX - labelWidth / 2.0, labelTop, labelWidth, kLineLabelHeight), Qt::AlignCenter, label);
    }

    // The blue numbers of the newest draws, on the window's blue ball.
    int bluesTop = plotBottom + 8;
    painter.setFont(textFont);
    painter.setPen(kTextColor);
    painter.drawText(QRect(area.left(), bluesTop, area.width(), kHeaderRowHeight),
        Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("近6期蓝球（最新在左）"));
    bluesTop += kHeaderRowHeight + 6;
    const int slot = area.width() / kChartBlueRows;
    const QFont ballFont = pixelFont(font(), 26);
    painter.setFont(ballFont);
    for (int i = 0; i < m_chart.newestBlues.size(); ++i) {
        const QRect ball(
            area.left() + i * slot + (slot - kBlueBallSide) / 2, bluesTop, kBlueBallSide, kBlueBallSide);
        if (m_blueBall.isNull()) {
            painter.setBrush(QColor(0x1E, 0x6B, 0xE6));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(ball);
        } else {
            painter.drawPixmap(ball.topLeft(), m_blueBall);
        }
        painter.setPen(kBallTextColor);
        painter.drawText(ball, Qt::AlignCenter, m_chart.newestBlues.at(i));
    }
}

} // namespace ssq

#pragma once

#include "picker/frequencychart.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

class QPainter;

namespace ssq {

// Draws a FrequencyChart on the window's background: one horizontal bar per
// red number 01 to 33, its length the number's count in the 30 newest draws,
// coloured by its group, with a legend; the thresholds c and 2c as labelled
// lines across the bars; below them the blue numbers of the 6 newest draws,
// newest first. Bars run across rather than up so that each of the 33
// numbers keeps a readable label at 540 pixels wide. A bar's tooltip names
// its number, group and count.
class FrequencyChartView : public QWidget {
    Q_OBJECT

public:
    explicit FrequencyChartView(QWidget *parent = nullptr);

    void setChart(const FrequencyChart &chart);
    const FrequencyChart &chart() const { return m_chart; }

    static QColor heatColor(Heat heat);

    // Where the bar of a red number (1 to 33) lies; empty for a count of 0,
    // and while the chart is empty.
    QRect barRect(int number) const;
    // The red number whose row holds the point, or 0.
    int numberAt(QPoint point) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Geometry;
    Geometry geometry() const;

    void paintLegend(QPainter &painter, const Geometry &geometry) const;
    void paintBars(QPainter &painter, const Geometry &geometry) const;
    void paintThresholds(QPainter &painter, const Geometry &geometry) const;
    void paintBlues(QPainter &painter, const Geometry &geometry) const;

    FrequencyChart m_chart;
    QPixmap m_blueBall;
};

} // namespace ssq

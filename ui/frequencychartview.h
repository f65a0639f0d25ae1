#pragma once

#include "picker/frequencychart.h"

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace ssq {

// Draws a FrequencyChart on the window's background: one horizontal bar per
// red number 01 to 33, its length the number's count in the 30 newest draws,
// coloured by its group, with a legend; the thresholds c and 2c as labelled
// lines across the bars; below them the blue numbers of the 6 newest draws,
// newest first. Bars run across rather than up so that 33 numbers keep a
// readable label each at 540 pixels wide.
class FrequencyChartView : public QWidget {
    Q_OBJECT

public:
    explicit FrequencyChartView(QWidget *parent = nullptr);

    void setChart(const FrequencyChart &chart);
    const FrequencyChart &chart() const { return m_chart; }

    static QColor heatColor(Heat heat);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FrequencyChart m_chart;
    QPixmap m_blueBall;
};

} // namespace ssq

#pragma once

#include "panel.h"

namespace ssq {

class FrequencyChartView;
class HistoryPage;

// The 冷热分布 panel: the frequency chart of what the history table shows.
// It builds its chart the first time it opens, and from then on follows
// every change of the table's texts, so each fill of the table redraws it.
class ChartPanel : public Panel {
    Q_OBJECT

public:
    explicit ChartPanel(const HistoryPage *history, QWidget *parent = nullptr);

    // nullptr until the panel has first opened.
    FrequencyChartView *chartView() const { return m_view; }

signals:
    // The 统计检验 button: the window opens the tests of chance.
    void statisticsRequested();

protected:
    void buildContent() override;

private:
    void scheduleRefresh();
    void refresh();

    const HistoryPage *m_history;
    FrequencyChartView *m_view = nullptr;
    bool m_refreshQueued = false;
};

} // namespace ssq

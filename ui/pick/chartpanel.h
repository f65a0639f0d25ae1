#pragma once

#include "ui/widgets/panel.h"

#include <QStringList>

#include <functional>

class QAbstractItemModel;

namespace ssq {

class FrequencyChartView;

// The 冷热分布 panel: the frequency chart of what the history table shows.
// It builds its chart the first time it opens, and from then on follows
// every change of the table's texts, so each fill of the table redraws it.
class ChartPanel : public Panel {
    Q_OBJECT

public:
    // The red and the blue column of the history table, newest row first.
    struct TableColumns {
        QStringList reds;
        QStringList blues;
    };

    // `table` is the history table's model, followed for changes;
    // `columns` reads its red and blue columns.
    ChartPanel(const QAbstractItemModel *table, std::function<TableColumns()> columns, QWidget *parent = nullptr);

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

    const QAbstractItemModel *m_table;
    std::function<TableColumns()> m_columns;
    FrequencyChartView *m_view = nullptr;
    bool m_refreshQueued = false;
};

} // namespace ssq

#include "ui/pick/chartpanel.h"

#include "ui/pick/frequencychartview.h"

#include "picker/frequencychart.h"

#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ssq {

ChartPanel::ChartPanel(const QAbstractItemModel *table, std::function<TableColumns()> columns, QWidget *parent)
    : Panel(QStringLiteral("ChartPanel"), QStringLiteral("冷热分布"), parent)
    , m_table(table)
    , m_columns(std::move(columns))
{
    setAccessibleDescription(QStringLiteral("近%1期红球的热码、温码和冷码，与近%2期蓝球").arg(kGroupRows).arg(kBlueRows));
}

void ChartPanel::buildContent()
{
    auto *layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new FrequencyChartView;
    m_view->setObjectName(QStringLiteral("FrequencyChart"));
    layout->addWidget(m_view);

    // What the groups are worth: the tests of chance, one click away.
    auto *statistics = new QPushButton(QStringLiteral("统计检验"));
    statistics->setObjectName(QStringLiteral("ChartStatistics"));
    statistics->setAccessibleDescription(QStringLiteral("历史是否与完全随机的开奖一致"));
    statistics->setCursor(Qt::PointingHandCursor);
    auto *buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 10, 6);
    buttonRow->addStretch(1);
    buttonRow->addWidget(statistics);
    layout->addLayout(buttonRow);
    connect(statistics, &QPushButton::clicked, this, &ChartPanel::statisticsRequested);
    refresh();

    // A fill sets the row count and every cell: one redraw after it.
    const QAbstractItemModel *table = m_table;
    connect(table, &QAbstractItemModel::dataChanged, this, &ChartPanel::scheduleRefresh);
    connect(table, &QAbstractItemModel::rowsInserted, this, &ChartPanel::scheduleRefresh);
    connect(table, &QAbstractItemModel::rowsRemoved, this, &ChartPanel::scheduleRefresh);
    connect(table, &QAbstractItemModel::modelReset, this, &ChartPanel::scheduleRefresh);
}

void ChartPanel::scheduleRefresh()
{
    if (m_refreshQueued)
        return;
    m_refreshQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_refreshQueued = false;
            refresh();
        },
        Qt::QueuedConnection);
}

void ChartPanel::refresh()
{
    const TableColumns columns = m_columns();
    m_view->setChart(frequencyChart(columns.reds, columns.blues));
}

} // namespace ssq

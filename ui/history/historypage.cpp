#include "ui/history/historypage.h"

#include "ui/history/drawprizetip.h"

#include "draws/drawline.h"
#include "history/historyfile.h"
#include "picker/betexplain.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ssq {

namespace {

constexpr int kInitialRows = 30;
constexpr int kRowHeight = 28;
constexpr int kHeaderHeight = 30;
constexpr int kRedColumnMargin = 265; // the other three columns and a little air

QString cellText(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget *table, int row, int column, const QString &text)
{
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setTextAlignment(Qt::AlignCenter);
        table->setItem(row, column, item);
    }
    item->setText(text);
}

// The same text on every cell, so that it shows wherever the row is
// pointed at; an empty one clears what an earlier fill left on the row.
void setRowTip(QTableWidget *table, int row, const QString &tip)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        QTableWidgetItem *item = table->item(row, column);
        const QVariant value = tip.isEmpty() ? QVariant() : QVariant(tip);
        item->setData(Qt::ToolTipRole, value);
        item->setData(Qt::AccessibleDescriptionRole, value);
    }
}

} // namespace

HistoryPage::HistoryPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HistoryPage"));
    setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_table = new QTableWidget(kInitialRows, 4);
    m_table->setObjectName(QStringLiteral("StringGrid1"));
    m_table->setHorizontalHeaderLabels({ QStringLiteral("期数"), QStringLiteral("开奖日期"),
        QStringLiteral("红球"), QStringLiteral("蓝球") });
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setShowGrid(false); // the style draws the row lines only
    m_table->setAlternatingRowColors(false);
    m_table->setWordWrap(false);
    m_table->setCornerButtonEnabled(false);
    m_table->setFrameShape(QFrame::NoFrame);
    m_table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->setAccessibleName(QStringLiteral("开奖历史"));
    m_table->setAccessibleDescription(QStringLiteral("最新的开奖记录，最新一期在最上面"));
    // The table's own menu would hide the page's.
    m_table->setContextMenuPolicy(Qt::NoContextMenu);

    QHeaderView *header = m_table->horizontalHeader();
    header->setFixedHeight(kHeaderHeight);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setStretchLastSection(false);
    m_table->setColumnWidth(IssueColumn, 80);
    m_table->setColumnWidth(DateColumn, 100);
    m_table->setColumnWidth(BlueColumn, 80);

    QHeaderView *rows = m_table->verticalHeader();
    rows->hide();
    rows->setMinimumSectionSize(kRowHeight);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(kRowHeight);

    for (int row = 0; row < kInitialRows; ++row) {
        for (int column = 0; column < m_table->columnCount(); ++column)
            setCellText(m_table, row, column, QString());
    }
    layout->addWidget(m_table);
}

void HistoryPage::fitRedColumn(int windowWidth)
{
    m_table->setColumnWidth(RedColumn, windowWidth - kRedColumnMargin);
}

void HistoryPage::showDraws(const QStringList &lines, const PrizeBook &prizes)
{
    const int count = int(lines.size());
    const int rowCount = std::min(count, kMaxRows);
    m_table->setRowCount(rowCount);
    for (int row = 0; row < rowCount; ++row) {
        const QString &line = lines.at(count - 1 - row);
        const DrawColumns columns = splitDrawLine(line);
        setCellText(m_table, row, IssueColumn, columns.issue);
        setCellText(m_table, row, DateColumn, columns.date);
        setCellText(m_table, row, RedColumn, columns.reds);
        setCellText(m_table, row, BlueColumn, columns.blue);
        const auto announced
            = isDrawRecord(line) ? prizes.constFind(drawline::issueField(line).toInt()) : prizes.constEnd();
        setRowTip(m_table, row, announced != prizes.constEnd() ? drawPrizeTip(*announced) : QString());
    }
}

QString HistoryPage::copyText() const
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows.append(index.row());
    if (rows.isEmpty() && m_table->currentRow() >= 0)
        rows.append(m_table->currentRow());
    std::sort(rows.begin(), rows.end());
    QStringList lines;
    for (int row : std::as_const(rows)) {
        const QString line
            = drawRowCopyText(cellText(m_table, row, IssueColumn), cellText(m_table, row, DateColumn),
                cellText(m_table, row, RedColumn), cellText(m_table, row, BlueColumn));
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.isEmpty() ? QString() : lines.join(u'\n');
}

QStringList HistoryPage::columnTexts(Column column) const
{
    QStringList texts;
    texts.reserve(m_table->rowCount());
    for (int row = 0; row < m_table->rowCount(); ++row)
        texts.append(cellText(m_table, row, column));
    return texts;
}

} // namespace ssq

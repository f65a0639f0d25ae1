#pragma once

#include "history/prizefile.h"

#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace ssq {

// The history page: the table of the newest draws (StringGrid1), newest
// first, with the columns 期数, 开奖日期, 红球 and 蓝球.
//
// Its context menu lists the page's actions: add one with addAction(); its
// shortcut then works while the page shows.
class HistoryPage : public QWidget {
    Q_OBJECT

public:
    enum Column { IssueColumn = 0, DateColumn = 1, RedColumn = 2, BlueColumn = 3 };
    static constexpr int kMaxRows = 100;

    explicit HistoryPage(QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }

    // Gives the red column what the window's width leaves after the others.
    void fitRedColumn(int windowWidth);

    // Shows the newest draws of `lines` (file order, oldest first), newest
    // first, at most kMaxRows. A row whose draw `prizes` holds tells its
    // sales, pool and floating tiers as its tooltip and accessible
    // description (drawPrizeTip); the other rows have neither.
    void showDraws(const QStringList &lines, const PrizeBook &prizes = {});

    // The selected rows, or else the current row, one line each, as they go
    // on the clipboard; "" when they show no draw.
    QString copyText() const;

    // A column's texts, row 0 first, one per row ("" for an empty cell).
    QStringList columnTexts(Column column) const;

private:
    QTableWidget *m_table = nullptr;
};

} // namespace ssq

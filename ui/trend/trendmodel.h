#pragma once

#include "trend/trendtable.h"

#include <QAbstractTableModel>

#include <memory>

namespace ssq {

// The trend chart as a table: one row per draw shown, oldest at the top, then
// the four foot rows; columns: the issue, the 33 red numbers, the 16 blue
// numbers and the 形态 values. Cells are worked out when the view asks for
// them, so all 3,493 draws cost no more to open than 30.
class TrendModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column {
        IssueColumn = 0,
        FirstRedColumn = 1,
        FirstBlueColumn = FirstRedColumn + kRedNumbers, // 34
        FirstShapeColumn = FirstBlueColumn + kBlueNumbers, // 50
        ColumnCount = FirstShapeColumn + 8,
    };
    enum class CellKind { Issue, RedBall, BlueBall, Omission, FootLabel, Foot, Shape };
    Q_ENUM(CellKind)
    enum Role { CellKindRole = Qt::UserRole + 1 };
    static constexpr int kFootRows = 4;
    // The choices of how many of the newest draws to show; 0 stands for all.
    static constexpr int kDefaultShown = 30;

    explicit TrendModel(QObject *parent = nullptr);

    void setTable(std::shared_ptr<const TrendTable> table);
    const TrendTable *table() const { return m_table.get(); }

    // How many of the newest draws the rows show; 0 or more than the
    // history holds shows them all.
    void setShownDraws(int count);
    int shownDraws() const { return m_shown; }
    int drawRows() const { return m_rows; }
    bool isFootRow(int row) const { return row >= m_rows; }
    // A divider lies above this row: every fifth row counted from the foot.
    bool startsGroup(int row) const { return row > 0 && (m_rows - row) % 5 == 0; }

    static QString footLabel(int footRow);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void recount();
    QVariant footData(int footRow, int column, int role) const;
    QVariant shapeText(int draw, int column) const;

    std::shared_ptr<const TrendTable> m_table;
    int m_shown = kDefaultShown;
    int m_first = 0; // the history's index of the top row
    int m_rows = 0;
    TrendSummary m_summary;
};

} // namespace ssq

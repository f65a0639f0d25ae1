#pragma once

#include <QTableView>

namespace ssq {

// A table view whose first column stays put while the rest scrolls sideways:
// a second view, showing only that column, lies over the left edge and
// scrolls up and down with the main one (the pattern of Qt's "Frozen Column"
// example).
class FrozenColumnTableView : public QTableView {
    Q_OBJECT

public:
    explicit FrozenColumnTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void setItemDelegate(QAbstractItemDelegate *delegate);
    QTableView *frozenView() const { return m_frozen; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void updateFrozenGeometry();
    void hideAllButFirstColumn();

    QTableView *m_frozen = nullptr;
};

} // namespace ssq

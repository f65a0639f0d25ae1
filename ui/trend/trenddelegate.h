#pragma once

#include <QStyledItemDelegate>

namespace ssq {

class TrendModel;

// Paints the trend chart's cells: a drawn number as a small red or blue ball
// with its number, any other number cell as its omission in grey (or empty
// when omissions are hidden), the foot rows and 形态 values as plain text;
// with the dividers between the three red zones, before the blue numbers and
// the 形态 columns, and above every fifth row.
class TrendDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kDigitPixels = 13;

    explicit TrendDelegate(const TrendModel *model, QObject *parent = nullptr);

    void setOmissionsShown(bool shown) { m_omissionsShown = shown; }
    bool omissionsShown() const { return m_omissionsShown; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Where a divider stands at the left of a column.
    static bool startsColumnGroup(int column);

private:
    const TrendModel *m_model;
    bool m_omissionsShown = true;
};

} // namespace ssq

#include "ui/trend/trendmodel.h"

#include "trend/drawshape.h"

#include <QColor>

#include <cmath>

namespace ssq {

namespace {

const char16_t *const kShapeNames[] = { u"和值", u"跨度", u"奇偶比", u"大小比", u"三区比", u"AC值", u"连号", u"重号" };
const char16_t *const kShapeHelp[] = {
    u"和值：六个红球之和",
    u"跨度：最大红球减最小红球",
    u"奇偶比：奇数个数:偶数个数",
    u"大小比：大号（17–33）个数:小号（01–16）个数",
    u"三区比：一区（01–11）:二区（12–22）:三区（23–33）",
    u"AC值：六个红球两两之差中不同值的个数减 5",
    u"连号：相邻两个红球相差 1 的对数",
    u"重号：与上一期相同的红球个数",
};
const char16_t *const kFootLabels[] = { u"出现次数", u"平均遗漏", u"最大遗漏", u"最大连出" };
const char16_t *const kFootHelp[] = {
    u"出现次数：所显示各期中开出该号码的期数",
    u"平均遗漏 =（期数 − 出现次数）÷（出现次数 + 1），四舍五入到整数",
    u"最大遗漏：所显示各期中该号码最大的遗漏值（始于显示范围之前的遗漏按全部历史计）",
    u"最大连出：所显示各期中该号码连续开出的最多期数",
};

int slotOfColumn(int column)
{
    return column - TrendModel::FirstRedColumn;
}

} // namespace

TrendModel::TrendModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

QString TrendModel::footLabel(int footRow)
{
    return QString::fromUtf16(kFootLabels[footRow]);
}

void TrendModel::setTable(std::shared_ptr<const TrendTable> table)
{
    beginResetModel();
    m_table = std::move(table);
    recount();
    endResetModel();
}

void TrendModel::setShownDraws(int count)
{
    beginResetModel();
    m_shown = count;
    recount();
    endResetModel();
}

void TrendModel::recount()
{
    const int size = m_table ? m_table->size() : 0;
    m_rows = m_shown <= 0 ? size : std::min(m_shown, size);
    m_first = size - m_rows;
    m_summary = m_table ? trendSummary(*m_table, m_first, m_rows) : TrendSummary {};
}

int TrendModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_rows == 0 ? 0 : m_rows + kFootRows;
}

int TrendModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TrendModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_table)
        return {};
    const int row = index.row();
    const int column = index.column();
    if (isFootRow(row))
        return footData(row - m_rows, column, role);

    const int draw = m_first + row;
    if (column == IssueColumn) {
        if (role == Qt::DisplayRole)
            return m_table->draws[draw].issue;
        if (role == CellKindRole)
            return QVariant::fromValue(CellKind::Issue);
        return {};
    }
    if (column >= FirstShapeColumn) {
        if (role == Qt::DisplayRole)
            return shapeText(draw, column);
        if (role == CellKindRole)
            return QVariant::fromValue(CellKind::Shape);
        if (role == Qt::ToolTipRole)
            return QString::fromUtf16(kShapeHelp[column - FirstShapeColumn]);
        return {};
    }
    const int slot = slotOfColumn(column);
    const int omission = m_table->omission[draw][slot];
    const bool red = column < FirstBlueColumn;
    const int number = red ? slot + kLowestRed : slot - kRedNumbers + kLowestBlue;
    switch (role) {
    case Qt::DisplayRole:
        return omission == 0 ? numberText(number) : QString::number(omission);
    case CellKindRole:
        return QVariant::fromValue(
            omission != 0 ? CellKind::Omission : red ? CellKind::RedBall : CellKind::BlueBall);
    case Qt::ToolTipRole:
        return omission == 0
            ? QStringLiteral("%1期 %2 开出").arg(m_table->draws[draw].issue, numberText(number))
            : QStringLiteral("%1期 %2 遗漏 %3 期").arg(m_table->draws[draw].issue, numberText(number)).arg(omission);
    default:
        return {};
    }
}

QVariant TrendModel::footData(int footRow, int column, int role) const
{
    if (role == Qt::ToolTipRole)
        return QString::fromUtf16(kFootHelp[footRow]);
    if (column == IssueColumn) {
        if (role == Qt::DisplayRole)
            return footLabel(footRow);
        if (role == CellKindRole)
            return QVariant::fromValue(CellKind::FootLabel);
        return {};
    }
    if (role == CellKindRole)
        return QVariant::fromValue(CellKind::Foot);
    if (role != Qt::DisplayRole || column >= FirstShapeColumn)
        return {};
    const int slot = slotOfColumn(column);
    switch (footRow) {
    case 0:
        return QString::number(m_summary.hits[slot]);
    case 1:
        return QString::number(std::lround(m_summary.meanOmission[slot]));
    case 2:
        return QString::number(m_summary.maxOmission[slot]);
    default:
        return QString::number(m_summary.maxRun[slot]);
    }
}

QVariant TrendModel::shapeText(int draw, int column) const
{
    const RedSet reds = m_table->draws[draw].numbers.reds;
    const DrawShape shape = drawShape(reds, draw > 0 ? m_table->draws[draw - 1].numbers.reds : 0);
    switch (column - FirstShapeColumn) {
    case 0:
        return QString::number(shape.sum);
    case 1:
        return QString::number(shape.span);
    case 2:
        return ratioText({ shape.odd, shape.even });
    case 3:
        return ratioText({ shape.big, shape.small });
    case 4:
        return ratioText({ shape.zone1, shape.zone2, shape.zone3 });
    case 5:
        return QString::number(shape.ac);
    case 6:
        return QString::number(shape.consecutive);
    default:
        return shape.repeats < 0 ? QString() : QString::number(shape.repeats);
    }
}

QVariant TrendModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole) {
        if (section == IssueColumn)
            return QStringLiteral("期号");
        if (section >= FirstShapeColumn)
            return QString::fromUtf16(kShapeNames[section - FirstShapeColumn]);
        if (section >= FirstBlueColumn)
            return numberText(section - FirstBlueColumn + kLowestBlue);
        return numberText(section - FirstRedColumn + kLowestRed);
    }
    if (role == Qt::ForegroundRole && section >= FirstRedColumn && section < FirstShapeColumn)
        return section < FirstBlueColumn ? QColor(0xC6, 0x28, 0x28) : QColor(0x15, 0x65, 0xC0);
    if (role == Qt::ToolTipRole && section >= FirstShapeColumn)
        return QString::fromUtf16(kShapeHelp[section - FirstShapeColumn]);
    return {};
}

} // namespace ssq

#include "ui/trend/trenddelegate.h"

#include "ui/trend/trendmodel.h"

#include <QPainter>

namespace ssq {

namespace {

const QColor kGround(0xF7, 0xF9, 0xFB);
const QColor kBlueGround(0xEE, 0xF4, 0xFB);
const QColor kFootGround(0xFF, 0xF6, 0xDC);
const QColor kOmissionText(0x8A, 0x94, 0x9E);
const QColor kText(0x26, 0x32, 0x38);
const QColor kGrid(0xDD, 0xE3, 0xE8);
const QColor kDivider(0x60, 0x7D, 0x8B);
const QColor kRedBall(0xD3, 0x2F, 0x2F);
const QColor kBlueBall(0x19, 0x76, 0xD2);

constexpr int kZone2Column = TrendModel::FirstRedColumn + 11;
constexpr int kZone3Column = TrendModel::FirstRedColumn + 22;

} // namespace

TrendDelegate::TrendDelegate(const TrendModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{
}

bool TrendDelegate::startsColumnGroup(int column)
{
    return column == TrendModel::FirstRedColumn || column == kZone2Column || column == kZone3Column
        || column == TrendModel::FirstBlueColumn || column == TrendModel::FirstShapeColumn;
}

void TrendDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    using Kind = TrendModel::CellKind;
    const Kind kind = index.data(TrendModel::CellKindRole).value<Kind>();
    const QRect r = option.rect;
    const int column = index.column();
    const bool blueColumn = column >= TrendModel::FirstBlueColumn && column < TrendModel::FirstShapeColumn;

    painter->save();
    QColor ground = kGround;
    if (kind == Kind::Foot || kind == Kind::FootLabel)
        ground = kFootGround;
    else if (blueColumn)
        ground = kBlueGround;
    painter->fillRect(r, ground);

    QFont font = option.font;
    font.setPixelSize(kDigitPixels);
    painter->setFont(font);
    const QString text = index.data(Qt::DisplayRole).toString();

    switch (kind) {
    case Kind::RedBall:
    case Kind::BlueBall: {
        painter->setRenderHint(QPainter::Antialiasing);
        const int side = std::min(r.width(), r.height()) - 2;
        const QRectF ball(r.center().x() - side / 2.0 + 0.5, r.center().y() - side / 2.0 + 0.5, side, side);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kind == Kind::RedBall ? kRedBall : kBlueBall);
        painter->drawEllipse(ball);
        painter->setPen(Qt::white);
        font.setBold(true);
        painter->setFont(font);
        painter->drawText(ball, Qt::AlignCenter, text);
        break;
    }
    case Kind::Omission:
        if (m_omissionsShown) {
            painter->setPen(kOmissionText);
            painter->drawText(r, Qt::AlignCenter, text);
        }
        break;
    case Kind::FootLabel:
    case Kind::Issue:
        painter->setPen(kText);
        painter->drawText(r.adjusted(4, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
        break;
    case Kind::Foot:
    case Kind::Shape:
        painter->setPen(kText);
        painter->drawText(r, Qt::AlignCenter, text);
        break;
    }

    // Grid lines on the right and bottom edges; dividers on the left and top.
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(kGrid);
    painter->drawLine(r.topRight(), r.bottomRight());
    painter->drawLine(r.bottomLeft(), r.bottomRight());
    painter->setPen(QPen(kDivider, 1));
    if (startsColumnGroup(column))
        painter->drawLine(r.topLeft(), r.bottomLeft());
    if (m_model->startsGroup(index.row()))
        painter->drawLine(r.topLeft(), r.topRight());
    if (option.state & QStyle::State_Selected)
        painter->fillRect(r, QColor(0x33, 0x99, 0xFF, 0x40));
    painter->restore();
}

QSize TrendDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    return QStyledItemDelegate::sizeHint(option, index);
}

} // namespace ssq

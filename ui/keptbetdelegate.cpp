#include "keptbetdelegate.h"

#include "bets/betcheck.h"
#include "bets/keptbets.h"

#include <QListWidgetItem>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace ssq {

namespace {

enum Role {
    RedsRole = Qt::UserRole,
    BlueRole,
    MatchedRedsRole,
    BlueMatchedRole,
    DrawRole,
    ResultRole,
    DrawnRole,
    WonRole,
};

constexpr int kBallSide = 30;
constexpr int kBallGap = 5;
constexpr int kSideMargin = 12;
constexpr int kDrawColumnWidth = 90;

const QColor kRed(0xD8, 0x32, 0x2E);
const QColor kBlue(0x1E, 0x64, 0xC8);
const QColor kText(0xF0, 0xF8, 0xFF);
const QColor kFaded(0xF0, 0xF8, 0xFF, 140);
const QColor kWin(0xFF, 0xD4, 0x5A);
const QColor kSelection(51, 153, 255, 127);
const QColor kRule(244, 244, 244, 80);

void drawBall(QPainter *painter, const QRect &box, int number, const QColor &colour, bool filled)
{
    painter->setPen(filled ? Qt::NoPen : QPen(colour, 2));
    painter->setBrush(filled ? QBrush(colour) : QBrush(QColor(255, 255, 255, 30)));
    painter->drawEllipse(box.adjusted(1, 1, -1, -1));
    painter->setPen(filled ? QColor(Qt::white) : kText);
    painter->drawText(box, Qt::AlignCenter, numberText(number));
}

} // namespace

void KeptBetDelegate::describe(QListWidgetItem *item, const KeptBet &bet, const BetCheck &check)
{
    item->setData(RedsRole, QVariant::fromValue(quint64(bet.numbers.reds)));
    item->setData(BlueRole, bet.numbers.blue);
    item->setData(MatchedRedsRole, QVariant::fromValue(quint64(check.match.matchedReds)));
    item->setData(BlueMatchedRole, check.isDrawn() && check.match.blueMatched);
    item->setData(DrawRole, drawLabel(check));
    item->setData(ResultRole, resultText(check));
    item->setData(DrawnRole, check.isDrawn());
    item->setData(WonRole, check.isDrawn() && check.match.tier != kNoPrize);

    item->setData(Qt::AccessibleTextRole, betText(bet.numbers));
    QString description = drawLabel(check) + u"，"_s + resultText(check);
    if (check.isDrawn()) {
        QStringList matched;
        if (check.match.matchedReds != 0)
            matched.append(u"红球 "_s + redText(check.match.matchedReds));
        if (check.match.blueMatched)
            matched.append(u"蓝球 "_s + numberText(bet.numbers.blue));
        description += matched.isEmpty() ? u"，没有选中的号码"_s : u"，选中"_s + matched.join(u"、"_s);
    }
    item->setData(Qt::AccessibleDescriptionRole, description);
    item->setToolTip(description);
}

QSize KeptBetDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kRowHeight);
}

void KeptBetDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect row = option.rect;
    if (option.state & QStyle::State_Selected)
        painter->fillRect(row, kSelection);
    painter->setPen(kRule);
    painter->drawLine(row.bottomLeft(), row.bottomRight());

    const auto reds = RedSet(index.data(RedsRole).value<quint64>());
    const auto matched = RedSet(index.data(MatchedRedsRole).value<quint64>());
    const bool drawn = index.data(DrawnRole).toBool();

    QFont ballFont = option.font;
    ballFont.setPixelSize(13);
    ballFont.setBold(true);
    painter->setFont(ballFont);
    QRect ball(row.left() + kSideMargin, row.top() + (row.height() - kBallSide) / 2, kBallSide, kBallSide);
    for (RedSet rest = reds; rest != 0; rest &= rest - 1) {
        const int number = std::countr_zero(rest);
        drawBall(painter, ball, number, kRed, !drawn || (matched & redBit(number)));
        ball.translate(kBallSide + kBallGap, 0);
    }
    drawBall(
        painter, ball, index.data(BlueRole).toInt(), kBlue, !drawn || index.data(BlueMatchedRole).toBool());

    QFont textFont = option.font;
    textFont.setPixelSize(15);
    painter->setFont(textFont);
    const int textLeft = ball.right() + 2 * kBallGap + 4;
    const QRect drawBox(textLeft, row.top(), kDrawColumnWidth, row.height());
    painter->setPen(drawn ? kText : kFaded);
    painter->drawText(drawBox, Qt::AlignVCenter | Qt::AlignLeft, index.data(DrawRole).toString());

    const QRect resultBox(
        drawBox.right(), row.top(), row.right() - kSideMargin - drawBox.right(), row.height());
    painter->setPen(index.data(WonRole).toBool() ? kWin : (drawn ? kText : kFaded));
    painter->drawText(resultBox, Qt::AlignVCenter | Qt::AlignRight, index.data(ResultRole).toString());
    painter->restore();
}

} // namespace ssq

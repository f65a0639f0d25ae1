#include "ui/widgets/ballgrid.h"

#include "draws/numberwords.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace ssq {

namespace {

constexpr int kBallSide = 42;
constexpr int kRedsPerRow = 11;
constexpr int kBluesPerRow = 8;
constexpr int kRedRows = (BallGrid::kReds + kRedsPerRow - 1) / kRedsPerRow;

const QColor kRed(0xE0, 0x30, 0x30);
const QColor kBlue(0x20, 0x70, 0xD8);

QString twoDigits(int n)
{
    return QString::number(n).rightJustified(2, u'0');
}

} // namespace

BallToggle::BallToggle(Colour colour, int number, QWidget *parent)
    : QAbstractButton(parent)
    , m_colour(colour)
    , m_number(number)
{
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setObjectName((colour == Colour::Red ? QStringLiteral("red") : QStringLiteral("blue")) + numberText());
    setText(numberText());
    connect(this, &QAbstractButton::toggled, this, &BallToggle::describe);
    describe();
}

QString BallToggle::numberText() const
{
    return twoDigits(m_number);
}

void BallToggle::setBanker(bool banker)
{
    if (m_banker == banker)
        return;
    m_banker = banker;
    describe();
    update();
}

QSize BallToggle::sizeHint() const
{
    return QSize(kBallSide, kBallSide);
}

void BallToggle::describe()
{
    setAccessibleName((m_colour == Colour::Red ? QStringLiteral("红球 ") : QStringLiteral("蓝球 ")) + numberText());
    setAccessibleDescription(
        m_banker ? QStringLiteral("胆码") : (isChecked() ? QStringLiteral("已选") : QStringLiteral("未选")));
}

void BallToggle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = m_colour == Colour::Red ? kRed : kBlue;
    const int side = std::min(width(), height()) - 4;
    const QRectF ball((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    if (isChecked()) {
        painter.setPen(m_banker ? QPen(QColor(0xFF, 0xD7, 0x40), 3) : QPen(colour.darker(120), 1));
        painter.setBrush(colour);
    } else {
        painter.setPen(QPen(colour, 2));
        painter.setBrush(QColor(255, 255, 255, 230));
    }
    painter.drawEllipse(ball);
    if (hasFocus()) {
        painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(ball.adjusted(-1.5, -1.5, 1.5, 1.5));
    }
    QFont f = font();
    f.setPixelSize(m_banker ? 12 : 16);
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(isChecked() ? Qt::white : colour);
    painter.drawText(ball, Qt::AlignCenter, m_banker ? numberText() + QStringLiteral("\n胆") : numberText());
}

// Arrows move through the grid by rows and columns, which the grid does;
// a button alone would step through its siblings in a line.
void BallToggle::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        event->ignore();
        return;
    default:
        QAbstractButton::keyPressEvent(event);
    }
}

BallGrid::BallGrid(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("BallGrid"));
    setAccessibleName(QStringLiteral("选号球"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(2);
    layout->setVerticalSpacing(4);
    const auto add = [this, layout](BallToggle::Colour colour, int number, int row, int column) {
        auto *ball = new BallToggle(colour, number, this);
        layout->addWidget(ball, row, column);
        connect(ball, &QAbstractButton::clicked, this, [this, ball] { ballClicked(ball); });
        return ball;
    };
    for (int n = 1; n <= kReds; ++n)
        m_reds.append(add(BallToggle::Colour::Red, n, (n - 1) / kRedsPerRow, (n - 1) % kRedsPerRow));
    for (int n = 1; n <= kBlues; ++n)
        m_blues.append(add(BallToggle::Colour::Blue, n, kRedRows + (n - 1) / kBluesPerRow, (n - 1) % kBluesPerRow));
}

void BallGrid::setRedLimit(int least, int most)
{
    m_redLeast = least;
    m_redMost = most;
}

void BallGrid::setBlueLimit(int least, int most)
{
    m_blueLeast = least;
    m_blueMost = most;
}

void BallGrid::setBankerLimit(int least, int most)
{
    m_bankerLeast = least;
    m_bankerMost = most;
}

void BallGrid::setBankerMode(bool on)
{
    m_bankerMode = on;
    if (!on) {
        for (BallToggle *ball : std::as_const(m_reds))
            ball->setBanker(false);
    }
}

int BallGrid::count(const QList<BallToggle *> &balls) const
{
    return int(std::count_if(balls.begin(), balls.end(), [](const BallToggle *b) { return b->isChecked(); }));
}

int BallGrid::bankerCount() const
{
    return int(std::count_if(m_reds.begin(), m_reds.end(), [](const BallToggle *b) { return b->isBanker(); }));
}

// The button has already flipped its checked state (QAbstractButton does so
// before clicked()); the grid takes the click back when it breaks a limit.
void BallGrid::ballClicked(BallToggle *ball)
{
    const bool red = ball->colour() == BallToggle::Colour::Red;
    const bool nowOn = ball->isChecked();
    if (red && m_bankerMode && !nowOn && !ball->isBanker() && bankerCount() < m_bankerMost) {
        // 拖 → 胆: stays chosen, becomes a banker.
        ball->setChecked(true);
        ball->setBanker(true);
    } else if (!nowOn) {
        ball->setBanker(false);
    } else if (count(red ? m_reds : m_blues) > (red ? m_redMost : m_blueMost)) {
        if (!red && m_blueMost == 1) {
            // One blue: choosing another moves the choice.
            for (BallToggle *other : std::as_const(m_blues))
                other->setChecked(other == ball);
        } else {
            ball->setChecked(false);
            return;
        }
    }
    emit selectionChanged();
}

QStringList BallGrid::chosenReds() const
{
    QStringList texts;
    for (const BallToggle *ball : m_reds) {
        if (ball->isChecked())
            texts.append(ball->numberText());
    }
    return texts;
}

QStringList BallGrid::bankerReds() const
{
    QStringList texts;
    for (const BallToggle *ball : m_reds) {
        if (ball->isBanker())
            texts.append(ball->numberText());
    }
    return texts;
}

QStringList BallGrid::chosenBlues() const
{
    QStringList texts;
    for (const BallToggle *ball : m_blues) {
        if (ball->isChecked())
            texts.append(ball->numberText());
    }
    return texts;
}

bool BallGrid::isComplete() const
{
    const int reds = count(m_reds);
    const int blues = count(m_blues);
    const int bankers = bankerCount();
    return reds >= m_redLeast && reds <= m_redMost && blues >= m_blueLeast && blues <= m_blueMost
        && (!m_bankerMode || (bankers >= m_bankerLeast && bankers <= m_bankerMost));
}

QString BallGrid::selectionText() const
{
    return chosenReds().join(u' ') + u'+' + chosenBlues().join(u' ');
}

bool BallGrid::setSelectionText(const QString &text)
{
    const qsizetype plus = text.indexOf(u'+');
    const QString redPart = plus < 0 ? text : text.left(plus);
    const QString bluePart = plus < 0 ? QString() : text.mid(plus + 1);
    bool allTaken = true;
    const auto choose = [&](const QString &part, const QList<BallToggle *> &balls, int most) {
        QList<int> numbers;
        NumberWords words(part);
        NumberWord word;
        while (words.next(&word)) {
            const int n = word.value;
            if (n < 1 || n > balls.size() || numbers.contains(n) || numbers.size() >= most)
                allTaken = false;
            else
                numbers.append(n);
        }
        for (BallToggle *ball : balls) {
            ball->setChecked(numbers.contains(ball->number()));
            ball->setBanker(false);
        }
    };
    choose(redPart, m_reds, m_redMost);
    choose(bluePart, m_blues, m_blueMost);
    emit selectionChanged();
    return allTaken;
}

void BallGrid::clear()
{
    for (BallToggle *ball : std::as_const(m_reds) + m_blues) {
        ball->setChecked(false);
        ball->setBanker(false);
    }
    emit selectionChanged();
}

void BallGrid::moveFocus(int dx, int dy)
{
    const auto *layout = static_cast<QGridLayout *>(this->layout());
    const int at = layout->indexOf(focusWidget());
    if (at < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    layout->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
    for (int step = 1; step < layout->rowCount() + layout->columnCount(); ++step) {
        const int r = row + dy * step;
        const int c = column + dx * step;
        if (r < 0 || r >= layout->rowCount() || c < 0 || c >= layout->columnCount())
            return;
        if (QLayoutItem *item = layout->itemAtPosition(r, std::min(c, layout->columnCount() - 1))) {
            item->widget()->setFocus(Qt::TabFocusReason);
            return;
        }
        if (dy != 0) {
            // A shorter row below: the nearest ball of that row.
            for (int back = c; back >= 0; --back) {
                if (QLayoutItem *item = layout->itemAtPosition(r, back)) {
                    item->widget()->setFocus(Qt::TabFocusReason);
                    return;
                }
            }
        }
    }
}

void BallGrid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        moveFocus(-1, 0);
        return;
    case Qt::Key_Right:
        moveFocus(1, 0);
        return;
    case Qt::Key_Up:
        moveFocus(0, -1);
        return;
    case Qt::Key_Down:
        moveFocus(0, 1);
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace ssq

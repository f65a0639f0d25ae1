#include "ui/sources/sourcerow.h"

#include "ui/widgets/panel.h"

#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace ssq {

namespace {

QPushButton *makeRowButton(const QString &objectName, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

SourceRow::SourceRow(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("SourceRow"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 8);
    layout->setSpacing(4);

    m_switch = new QCheckBox;
    m_switch->setObjectName(QStringLiteral("SourceSwitch"));
    m_switch->setCursor(Qt::PointingHandCursor);
    m_switch->setAccessibleDescription(QStringLiteral("开启的来源，更新时按顺序尝试"));
    // The row's width, whatever the name's: a long host is cut short to it
    // (fitName()).
    m_switch->setSizePolicy(QSizePolicy::Ignored, m_switch->sizePolicy().verticalPolicy());
    m_switch->installEventFilter(this);
    layout->addWidget(m_switch);

    // Both ends of an address tell it: its host and its file.
    m_address = new FittingLabel(QStringLiteral("SourceAddress"), Qt::ElideMiddle);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_address);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    // The moment comes first, and the reason after it may run long.
    m_state = new FittingLabel(QStringLiteral("SourceState"), Qt::ElideRight);
    bottom->addWidget(m_state, 1);
    m_up = makeRowButton(QStringLiteral("SourceUp"), QStringLiteral("上移"));
    m_up->setAccessibleDescription(QStringLiteral("更新时先于上一个来源尝试"));
    m_down = makeRowButton(QStringLiteral("SourceDown"), QStringLiteral("下移"));
    m_down->setAccessibleDescription(QStringLiteral("更新时在下一个来源之后尝试"));
    m_check = makeRowButton(QStringLiteral("SourceCheck"), QStringLiteral("立即检查"));
    m_check->setAccessibleDescription(QStringLiteral("只用这个来源更新一次开奖历史"));
    m_remove = makeRowButton(QStringLiteral("SourceRemove"), QStringLiteral("删除"));
    m_remove->setAccessibleDescription(QStringLiteral("不再使用这个网址"));
    for (QPushButton *button : { m_up, m_down, m_check, m_remove })
        bottom->addWidget(button, 0, Qt::AlignBottom);
    layout->addLayout(bottom);

    // A click on the box toggles it; setChecked() from showSource() does not
    // count as the user's.
    connect(m_switch, &QCheckBox::clicked, this, &SourceRow::switched);
    connect(m_up, &QPushButton::clicked, this, &SourceRow::moveUpRequested);
    connect(m_down, &QPushButton::clicked, this, &SourceRow::moveDownRequested);
    connect(m_check, &QPushButton::clicked, this, &SourceRow::checkRequested);
    connect(m_remove, &QPushButton::clicked, this, &SourceRow::removeRequested);
}

bool SourceRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_switch
        && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange
            || event->type() == QEvent::StyleChange))
        fitName();
    return QFrame::eventFilter(watched, event);
}

// The name on the switch, cut short in the middle when the switch's width
// cannot hold it; the accessible name is always the whole.
void SourceRow::fitName()
{
    QStyleOptionButton option;
    option.initFrom(m_switch);
    option.text = m_name;
    const int width
        = m_switch->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, m_switch).width();
    const QFontMetrics metrics = m_switch->fontMetrics();
    const bool whole = metrics.horizontalAdvance(m_name) <= width;
    const QString shown = whole ? m_name : metrics.elidedText(m_name, Qt::ElideMiddle, width);
    if (m_switch->text() != shown)
        m_switch->setText(shown);
    m_switch->setToolTip(whole ? QString() : tipInLines(m_name, m_switch->font(), tipWidth(m_switch)));
}

void SourceRow::showSource(const DrawSource &source, bool first, bool last)
{
    const QString name = drawSourceName(source);
    const bool hasAddress = !source.address.isEmpty();
    setAccessibleName(name);
    m_name = name;
    fitName();
    m_switch->setAccessibleName(name);
    m_switch->setChecked(source.enabled);
    // The style sheet fades an off source; a changed property needs a new
    // polish to be seen.
    if (property("off").toBool() != !source.enabled) {
        setProperty("off", !source.enabled);
        for (QWidget *widget : { static_cast<QWidget *>(this), static_cast<QWidget *>(m_switch),
                 static_cast<QWidget *>(m_address), static_cast<QWidget *>(m_state) }) {
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
    }
    m_address->setWholeText(hasAddress ? source.address : QStringLiteral("未设置"));
    m_address->setAccessibleName(QStringLiteral("%1的地址：%2").arg(name, m_address->wholeText()));

    m_up->setAccessibleName(QStringLiteral("上移%1").arg(name));
    m_down->setAccessibleName(QStringLiteral("下移%1").arg(name));
    m_check->setAccessibleName(QStringLiteral("立即检查%1").arg(name));
    m_remove->setAccessibleName(QStringLiteral("删除%1").arg(name));
    m_up->setEnabled(!first);
    m_down->setEnabled(!last);
    // Without an address there is nothing to check.
    m_check->setEnabled(hasAddress);
    m_remove->setVisible(source.kind == DrawSourceKind::PlayerUrl);
}

void SourceRow::setStateText(const QString &text)
{
    m_state->setWholeText(text);
    m_state->setAccessibleName(QStringLiteral("%1的状态：%2").arg(m_name, text));
}

} // namespace ssq

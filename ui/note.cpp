#include "note.h"

#include <QTimer>

namespace ssq {

namespace {

constexpr int kBottomGap = 40;
constexpr int kSideGap = 20;

} // namespace

Note::Note(QWidget *parent)
    : QLabel(parent)
    , m_hideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("Note"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QStringLiteral("提示"));
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(kShowMs);
    connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void Note::showText(const QString &text, const QRect &area)
{
    setText(text);
    setAccessibleDescription(text);
    const int maxWidth = area.width() - 2 * kSideGap;
    setMaximumWidth(maxWidth);
    adjustSize();
    const QSize size = sizeHint().boundedTo(QSize(maxWidth, area.height()));
    resize(size);
    move(area.left() + (area.width() - size.width()) / 2, area.bottom() - kBottomGap - size.height());
    show();
    raise();
    m_hideTimer->start();
}

} // namespace ssq

#include "ui/widgets/note.h"

#include <QTimer>

namespace ssq {

namespace {

constexpr int kBottomGap = 40;
constexpr int kSideGap = 20;

} // namespace

Note::Note(QWidget *parent, int showMs)
    : QLabel(parent)
    , m_hideTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("Note"));
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAccessibleName(QStringLiteral("提示"));
    m_hideTimer->setSingleShot(true);
    m_hideTimer->setInterval(showMs);
    connect(m_hideTimer, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void Note::showText(const QString &text, const QRect &area)
{
    setText(text);
    setAccessibleDescription(text);
    // One line when it fits the page, wrapped to the page's width when not.
    const int maxWidth = area.width() - 2 * kSideGap;
    setWordWrap(false);
    QSize size = sizeHint();
    if (size.width() > maxWidth) {
        setWordWrap(true);
        size = QSize(maxWidth, heightForWidth(maxWidth));
    }
    resize(size);
    move(area.left() + (area.width() - size.width()) / 2, area.bottom() - kBottomGap - size.height());
    show();
    raise();
    m_hideTimer->start();
}

} // namespace ssq

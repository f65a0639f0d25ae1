#include "ui/widgets/fittinglabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace ssq {

QString tipInLines(const QString &text, const QFont &font, int width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QStringList lines;
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            lines.append(paragraph.mid(line.textStart(), line.textLength()));
        }
        layout.endLayout();
    }
    return lines.join(u'\n');
}

int tipWidth(const QWidget *widget)
{
    return std::max(widget->window()->width() * 4 / 5, widget->fontMetrics().averageCharWidth() * 20);
}

FittingLabel::FittingLabel(const QString &objectName, Qt::TextElideMode elide, QWidget *parent)
    : QLabel(parent)
    , m_elide(elide)
{
    setObjectName(objectName);
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
}

void FittingLabel::setWholeText(const QString &text)
{
    m_whole = text;
    fit();
}

// Any width the layout gives: a wrapped label asks for the width of its
// longest word, and a word without end would widen everything around it.
QSize FittingLabel::minimumSizeHint() const
{
    return { 0, QLabel::minimumSizeHint().height() };
}

void FittingLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    fit();
}

// The style sheet sets the font once the label is polished, after its text.
void FittingLabel::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fit();
}

void FittingLabel::fit()
{
    const int width = contentsRect().width() - 2 * margin();
    const QFontMetrics metrics = fontMetrics();
    const int tall = std::numeric_limits<int>::max() / 4;
    // Line by line: a message may add a second line, which fits as it is.
    // Laid out at word boundaries, a line that holds a word too long for the
    // width comes out wider than it.
    QStringList lines = m_whole.split(u'\n');
    bool whole = true;
    for (QString &line : lines) {
        if (metrics.boundingRect(QRect(0, 0, width, tall), Qt::TextWordWrap, line).width() > width) {
            line = metrics.elidedText(line, m_elide, width);
            whole = false;
        }
    }
    const QString shown = whole ? m_whole : lines.join(u'\n');
    if (text() != shown)
        setText(shown);
    const QString tip = whole ? QString() : tipInLines(m_whole, font(), tipWidth(this));
    if (toolTip() != tip)
        setToolTip(tip);
    const QString description = whole ? QString() : m_whole;
    if (accessibleDescription() != description)
        setAccessibleDescription(description);
}

} // namespace ssq

#pragma once

#include <QLabel>

namespace ssq {

// A panel's label for a text that may run long without a place to break it,
// such as an address or a reason a server gave: it never asks its layout for
// more width than it is given, so the controls beside and below it stay in
// reach. A text that wraps at its spaces within the width shows whole,
// wrapped as a panel label wraps (makePanelLabel()); one that does not is
// cut short on one line with "…", and then its whole text is the accessible
// description, and the tooltip, in lines that stay within the window.
// text() is what shows; wholeText() the whole. The text is set with
// setWholeText(): one set with QLabel::setText() would give way to the
// whole one at the next resize.
class FittingLabel : public QLabel {
    Q_OBJECT

public:
    // `elide`: where the "…" goes; Qt::ElideMiddle keeps both ends of an
    // address, its host and its file.
    explicit FittingLabel(
        const QString &objectName, Qt::TextElideMode elide = Qt::ElideRight, QWidget *parent = nullptr);

    void setWholeText(const QString &text);
    QString wholeText() const { return m_whole; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();

    QString m_whole;
    Qt::TextElideMode m_elide;
};

// A tooltip of plain text breaks only at its line ends, and a longer line
// runs off the screen: `text` with a line end wherever a line would grow
// wider than `width` in `font`, at a space where there is one, else anywhere.
QString tipInLines(const QString &text, const QFont &font, int width);

// The width a tooltip's lines keep to, for a text of `widget`: well within
// its window, whatever font the tooltip has (the style sheet's may be larger).
int tipWidth(const QWidget *widget);

} // namespace ssq

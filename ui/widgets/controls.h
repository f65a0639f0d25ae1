#pragma once

#include <QIcon>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QPushButton>
#include <QSize>
#include <QWidget>

// The few controls the window needs beyond Qt's own: a button that shows a
// picture with its text over it, a double-clickable image, a top bar that
// moves the frameless window, a grid that places its children in flow order,
// and a named list of pictures.
namespace ssq {

// A button without frame or background. Its picture fills the button less 5
// on every side, kept square and centred; its text stands centred over the
// picture, in the button's font and text colour. With a caption strip the
// picture stands above a strip of that height (5 from the sides and the
// bottom) and the text stands in the strip.
class PictureButton : public QPushButton {
    Q_OBJECT

public:
    static constexpr int kInset = 5;

    explicit PictureButton(QWidget *parent = nullptr);

    void setPicture(const QPixmap &picture);
    QPixmap picture() const { return m_picture; }
    bool hasPicture() const { return !m_picture.isNull(); }

    void setCaptionStrip(int height);

    // Where the picture and the text are drawn, in the button's coordinates.
    QRect pictureRect() const;
    QRect textRect() const;

signals:
    void doubleClicked();
    void entered();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;

private:
    QPixmap m_picture;
    int m_captionStrip = 0;
};

// The program's icon in the top bar. Presses stay with it, so that a
// double-click on it is not taken for a drag of the window.
class WindowIcon : public QLabel {
    Q_OBJECT

public:
    explicit WindowIcon(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// The top bar of a frameless window: dragging it moves the window. The window
// system moves it where it can; elsewhere the bar follows the pointer itself.
class TopBar : public QWidget {
    Q_OBJECT

public:
    explicit TopBar(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_grabOffset;
};

// Places its child widgets in cells of one size, row by row, in child order.
// It holds no layout object, so its children are exactly the items.
class FlowGrid : public QWidget {
    Q_OBJECT

public:
    FlowGrid(QSize itemSize, QWidget *parent = nullptr);

    void addItem(QWidget *item);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange();

    QSize m_itemSize;
};

// The picture at `path` (a file or a resource) for the screens in use. Where
// their device pixel ratio is above 1 and a "<name>@2x.<ext>" twin exists,
// QIcon picks the twin: the result then has twice the pixels, the device
// pixel ratio 2 and the same logical size. A plain QPixmap(path) would
// always load the 1x file.
QPixmap loadPicture(const QString &path);

// The same picture as an image. At 1x a picture built into the program comes
// as it is, sharing the program's memory; a QPixmap would copy it.
QImage loadPictureImage(const QString &path);

// The program's icon for the desktop and the task bar, at every size it is
// drawn in (48 to 256 pixels).
QIcon desktopIcon();

// Named pictures in a fixed order. Each picture is held at its list size, in
// logical pixels; a picture with a device pixel ratio keeps it.
class ImageList : public QObject {
    Q_OBJECT

public:
    explicit ImageList(QObject *parent = nullptr);

    // Adds a picture scaled to `size`; a null picture stays null.
    void add(const QString &name, const QPixmap &picture, QSize size);

    int count() const { return int(m_items.size()); }
    QString name(int index) const { return m_items.at(index).name; }
    QSize size(int index) const { return m_items.at(index).size; }
    QPixmap picture(int index) const { return m_items.at(index).picture; }
    QPixmap picture(const QString &name) const;

private:
    struct Item {
        QString name;
        QSize size;
        QPixmap picture;
    };
    QList<Item> m_items;
};

} // namespace ssq

#include "ui/widgets/controls.h"

#include "ui/widgets/builtinpictures.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

namespace ssq {

PictureButton::PictureButton(QWidget *parent)
    : QPushButton(parent)
{
    setFlat(true);
}

void PictureButton::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureButton::setCaptionStrip(int height)
{
    m_captionStrip = height;
    update();
}

QRect PictureButton::pictureRect() const
{
    QRect area = rect().adjusted(kInset, kInset, -kInset, -kInset);
    if (m_captionStrip > 0)
        area.setBottom(area.bottom() - m_captionStrip);
    return area;
}

QRect PictureButton::textRect() const
{
    const QRect area = rect().adjusted(kInset, kInset, -kInset, -kInset);
    if (m_captionStrip <= 0)
        return area;
    return QRect(area.left(), area.bottom() + 1 - m_captionStrip, area.width(), m_captionStrip);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRect area = pictureRect();
        const QSize fitted = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(), fitted);
        target.moveCenter(area.center());
        painter.drawPixmap(target, m_picture);
    }
    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit doubleClicked();
        return;
    }
    QPushButton::mouseDoubleClickEvent(event);
}

void PictureButton::enterEvent(QEnterEvent *event)
{
    QPushButton::enterEvent(event);
    emit entered();
}

WindowIcon::WindowIcon(QWidget *parent)
    : QLabel(parent)
{
}

void WindowIcon::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void WindowIcon::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

TopBar::TopBar(QWidget *parent)
    : QWidget(parent)
{
}

void TopBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    QWindow *handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_dragging = true;
    m_grabOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
}

void TopBar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    window()->move(event->globalPosition().toPoint() - m_grabOffset);
}

void TopBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

FlowGrid::FlowGrid(QSize itemSize, QWidget *parent)
    : QWidget(parent)
    , m_itemSize(itemSize)
{
}

void FlowGrid::addItem(QWidget *item)
{
    item->setParent(this);
    item->setFixedSize(m_itemSize);
    arrange();
}

void FlowGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void FlowGrid::arrange()
{
    const int perRow = std::max(1, width() / m_itemSize.width());
    int index = 0;
    for (QObject *child : children()) {
        auto *item = qobject_cast<QWidget *>(child);
        if (!item)
            continue;
        item->move((index % perRow) * m_itemSize.width(), (index / perRow) * m_itemSize.height());
        ++index;
    }
}

namespace {

// The window's pictures are PNG or PPM, named by their suffix. Read with the
// format named and detection off, Qt takes its built-in reader at once;
// QPixmap(path) and QIcon::addFile() first ask every image-format plugin
// whether it reads the file, which loads them all (and the JPEG library) at
// start-up.
QImage readPicture(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace

QImage loadPictureImage(const QString &path)
{
    const qreal ratio = qApp->devicePixelRatio();
    const QImage builtIn = builtInPicture(path);
    if (ratio <= 1.0)
        return builtIn.isNull() ? readPicture(path) : builtIn;
    // A built-in picture may have no 1x file beside its twins: its own size
    // stands for it.
    const QSize size = builtIn.isNull() ? QImageReader(path).size() : builtIn.size();
    if (!size.isValid())
        return QImage();
    return QIcon(path).pixmap(size, ratio).toImage();
}

QPixmap loadPicture(const QString &path)
{
    return QPixmap::fromImage(loadPictureImage(path));
}

QIcon desktopIcon()
{
    QIcon icon;
    for (int side : { 48, 64, 128, 256 })
        icon.addPixmap(QPixmap::fromImage(readPicture(QStringLiteral(":/appicon-%1.png").arg(side))));
    return icon;
}

ImageList::ImageList(QObject *parent)
    : QObject(parent)
{
}

void ImageList::add(const QString &name, const QPixmap &picture, QSize size)
{
    QPixmap held = picture;
    if (!held.isNull() && held.deviceIndependentSize().toSize() != size) {
        const qreal ratio = held.devicePixelRatio();
        held = held.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        held.setDevicePixelRatio(ratio);
    }
    m_items.append(Item { name, size, held });
}

QPixmap ImageList::picture(const QString &name) const
{
    for (const Item &item : m_items) {
        if (item.name == name)
            return item.picture;
    }
    return {};
}

} // namespace ssq

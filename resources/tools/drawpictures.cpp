// Draws the window's pictures and writes them as PNG files:
//
//     ssq-drawpictures <folder>
//
// writes background.png, icon.png, ball_red.png, ball_blue.png and
// update.png into the folder. The drawing uses no fonts and no randomness
// beyond a fixed seed, so every run writes the same pictures.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Blue ground with light, half-transparent circles. Fully opaque: the
// window shows it as its whole surface.
QImage drawBackground()
{
    QImage image(555, 960, QImage::Format_RGB32);
    image.fill(QColor(0x00, 0x75, 0xA9));

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QRandomGenerator random(555960u);
    for (int i = 0; i < 26; ++i) {
        // Mostly small and middle-sized circles, a few large ones.
        const int size = i % 7 == 0 ? 150 + int(random.bounded(110)) : 16 + int(random.bounded(110));
        const QPointF centre(-40 + random.bounded(635.0), -40 + random.bounded(1040.0));
        const int alpha = 14 + int(random.bounded(30));

        QRadialGradient glow(centre, size / 2.0);
        glow.setColorAt(0.0, QColor(255, 255, 255, alpha / 2));
        glow.setColorAt(0.85, QColor(255, 255, 255, alpha));
        glow.setColorAt(1.0, QColor(255, 255, 255, alpha + 14));
        painter.setBrush(glow);
        painter.drawEllipse(centre, size / 2.0, size / 2.0);
    }
    return image;
}

// A white figure, a person seen from the front, on a blue disc.
QImage drawIcon()
{
    QImage image = transparentImage(40, 40);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QRectF disc(1, 1, 38, 38);
    QLinearGradient blue(disc.topLeft(), disc.bottomLeft());
    blue.setColorAt(0.0, QColor(0x3D, 0xB4, 0xF2));
    blue.setColorAt(1.0, QColor(0x0B, 0x63, 0xC4));
    painter.setBrush(blue);
    painter.drawEllipse(disc);

    QPainterPath clip;
    clip.addEllipse(disc.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setClipPath(clip);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPointF(20, 14), 6.0, 6.0);
    QPainterPath body;
    body.moveTo(8, 36);
    body.cubicTo(8, 26, 13, 22, 20, 22);
    body.cubicTo(27, 22, 32, 26, 32, 36);
    body.closeSubpath();
    painter.drawPath(body);
    return image;
}

struct BallColours {
    QColor light;
    QColor middle;
    QColor dark;
};

// A glossy ball filling the 100 by 100 picture, with transparent corners.
QImage drawBall(const BallColours &colours)
{
    QImage image = transparentImage(100, 100);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const QPointF centre(50, 50);
    const qreal radius = 48;

    // Body: lit from the upper left.
    QRadialGradient body(centre, radius, QPointF(38, 32));
    body.setColorAt(0.0, colours.light);
    body.setColorAt(0.55, colours.middle);
    body.setColorAt(1.0, colours.dark);
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);

    // Light thrown back from below.
    QRadialGradient rim(QPointF(50, 98), 32);
    rim.setColorAt(0.0, QColor(255, 255, 255, 64));
    rim.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(rim);
    painter.drawEllipse(centre, radius, radius);

    // The gloss: a soft white cap near the top.
    const QRectF cap(22, 8, 56, 38);
    QLinearGradient gloss(cap.topLeft(), cap.bottomLeft());
    gloss.setColorAt(0.0, QColor(255, 255, 255, 215));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(gloss);
    painter.drawEllipse(cap);

    // A small bright spot.
    QRadialGradient spot(QPointF(36, 24), 8);
    spot.setColorAt(0.0, QColor(255, 255, 255, 240));
    spot.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.setBrush(spot);
    painter.drawEllipse(QPointF(36, 24), 8, 8);
    return image;
}

// A white arrow pointing down onto a line.
QImage drawUpdate()
{
    QImage image = transparentImage(48, 48);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);

    painter.drawRoundedRect(QRectF(20.5, 5, 7, 19), 2, 2);
    QPainterPath head;
    head.moveTo(11, 21);
    head.lineTo(37, 21);
    head.lineTo(24, 35);
    head.closeSubpath();
    painter.drawPath(head);
    painter.drawRoundedRect(QRectF(8, 38.5, 32, 4.5), 2.25, 2.25);
    return image;
}

bool save(const QImage &image, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "ssq-drawpictures: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: ssq-drawpictures <folder>\n");
        return 2;
    }
    const QDir folder(arguments.at(1));
    if (!folder.exists()) {
        std::fprintf(stderr, "ssq-drawpictures: no folder %s\n", qPrintable(arguments.at(1)));
        return 1;
    }

    bool ok = save(drawBackground(), folder, u"background.png"_s);
    ok = save(drawIcon(), folder, u"icon.png"_s) && ok;
    ok = save(drawBall({ QColor(0xFF, 0xA3, 0xB5), QColor(0xF0, 0x3E, 0x62), QColor(0xA8, 0x0C, 0x32) }),
             folder, u"ball_red.png"_s)
        && ok;
    ok = save(drawBall({ QColor(0xA6, 0xDD, 0xFF), QColor(0x2B, 0x8C, 0xEE), QColor(0x0A, 0x3F, 0x9A) }),
             folder, u"ball_blue.png"_s)
        && ok;
    ok = save(drawUpdate(), folder, u"update.png"_s) && ok;
    return ok ? 0 : 1;
}

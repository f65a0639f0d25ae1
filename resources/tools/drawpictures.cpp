// Draws the window's pictures and the program's desktop icon:
//
//     ssq-drawpictures <folder>
//
// writes background.png, icon.png, ball_red.png, ball_blue.png and
// update.png into the folder, each also as an "@2x" file of twice the size
// for screens of device pixel ratio 2. It also writes the desktop icon,
// a red and a blue ball, as appicon-<N>.png for N = 48, 64, 128 and 256 and
// as appicon.svg. The drawing uses no fonts and no randomness beyond a fixed
// seed, so every run writes the same pictures.

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSaveFile>

#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Pictures are drawn in the coordinates of their 1x size; `scale` multiplies
// the pixels.
QImage transparentImage(int width, int height, int scale)
{
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Blue ground with light, half-transparent circles. Fully opaque: the
// window shows it as its whole surface.
QImage drawBackground(int scale)
{
    QImage image(555 * scale, 960 * scale, QImage::Format_RGB32);
    image.fill(QColor(0x00, 0x75, 0xA9));

    QPainter painter(&image);
    painter.scale(scale, scale);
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
QImage drawIcon(int scale)
{
    QImage image = transparentImage(40, 40, scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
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

const BallColours kRed { QColor(0xFF, 0xA3, 0xB5), QColor(0xF0, 0x3E, 0x62), QColor(0xA8, 0x0C, 0x32) };
const BallColours kBlue { QColor(0xA6, 0xDD, 0xFF), QColor(0x2B, 0x8C, 0xEE), QColor(0x0A, 0x3F, 0x9A) };

// A glossy ball filling the box (0, 0, 100, 100) of the painter's
// coordinates.
void paintBall(QPainter &painter, const BallColours &colours)
{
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
}

// A glossy ball filling the 100 by 100 picture, with transparent corners.
QImage drawBall(const BallColours &colours, int scale)
{
    QImage image = transparentImage(100, 100, scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    paintBall(painter, colours);
    return image;
}

// The desktop icon: a red ball with a smaller blue ball in front of it, at
// its lower right. Drawn in a 100 by 100 box; the boxes of the two balls.
const QRectF kIconRedBall(2, 2, 76, 76);
const QRectF kIconBlueBall(48, 48, 50, 50);

QImage drawAppIcon(int side)
{
    QImage image = transparentImage(side, side, 1);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(side / 100.0, side / 100.0);
    for (const auto &[box, colours] :
        { std::pair { kIconRedBall, kRed }, std::pair { kIconBlueBall, kBlue } }) {
        painter.save();
        painter.translate(box.topLeft());
        painter.scale(box.width() / 100.0, box.height() / 100.0);
        paintBall(painter, colours);
        painter.restore();
    }
    return image;
}

// The same picture as drawAppIcon, as SVG: the gradients of paintBall, in
// each ball's own 100 by 100 coordinates.
QString appIconSvg()
{
    auto stop = [](double offset, const QColor &colour, int alpha = 255) {
        return u"<stop offset=\"%1\" stop-color=\"%2\" stop-opacity=\"%3\"/>"_s.arg(offset)
            .arg(colour.name())
            .arg(alpha / 255.0, 0, 'g', 3);
    };
    const QColor white(Qt::white);
    QString defs;
    QString shapes;
    auto ball = [&](const QString &id, const QRectF &box, const BallColours &colours) {
        const QString units = u"gradientUnits=\"userSpaceOnUse\""_s;
        defs += u"    <radialGradient id=\"%1-body\" %2 cx=\"50\" cy=\"50\" r=\"48\" fx=\"38\" fy=\"32\">"_s
                    .arg(id, units)
            + stop(0, colours.light) + stop(0.55, colours.middle) + stop(1, colours.dark)
            + u"</radialGradient>\n"_s;
        defs += u"    <radialGradient id=\"%1-rim\" %2 cx=\"50\" cy=\"98\" r=\"32\">"_s.arg(id, units)
            + stop(0, white, 64) + stop(1, white, 0) + u"</radialGradient>\n"_s;
        defs += u"    <linearGradient id=\"%1-gloss\" %2 x1=\"0\" y1=\"8\" x2=\"0\" y2=\"46\">"_s.arg(
                    id, units)
            + stop(0, white, 215) + stop(1, white, 0) + u"</linearGradient>\n"_s;
        defs += u"    <radialGradient id=\"%1-spot\" %2 cx=\"36\" cy=\"24\" r=\"8\">"_s.arg(id, units)
            + stop(0, white, 240) + stop(1, white, 0) + u"</radialGradient>\n"_s;
        shapes += u"  <g transform=\"translate(%1 %2) scale(%3)\">\n"_s.arg(box.x()).arg(box.y()).arg(
            box.width() / 100.0);
        shapes += u"    <circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"url(#%1-body)\"/>\n"_s.arg(id);
        shapes += u"    <circle cx=\"50\" cy=\"50\" r=\"48\" fill=\"url(#%1-rim)\"/>\n"_s.arg(id);
        shapes
            += u"    <ellipse cx=\"50\" cy=\"27\" rx=\"28\" ry=\"19\" fill=\"url(#%1-gloss)\"/>\n"_s.arg(id);
        shapes += u"    <circle cx=\"36\" cy=\"24\" r=\"8\" fill=\"url(#%1-spot)\"/>\n"_s.arg(id);
        shapes += u"  </g>\n"_s;
    };
    ball(u"red"_s, kIconRedBall, kRed);
    ball(u"blue"_s, kIconBlueBall, kBlue);
    return u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"_s
        + u"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">\n"_s
        + u"  <defs>\n"_s + defs + u"  </defs>\n"_s + shapes + u"</svg>\n"_s;
}

// A white arrow pointing down onto a line.
QImage drawUpdate(int scale)
{
    QImage image = transparentImage(48, 48, scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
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

// Writes the picture at 1x under `name` and at 2x under "<name>@2x.png".
bool saveBothScales(const std::function<QImage(int scale)> &draw, const QDir &folder, const QString &name)
{
    const bool ok = save(draw(1), folder, name + u".png"_s);
    return save(draw(2), folder, name + u"@2x.png"_s) && ok;
}

bool saveText(const QString &text, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        return true;
    std::fprintf(stderr, "ssq-drawpictures: cannot write %s: %s\n",
        qPrintable(QDir::toNativeSeparators(path)), qPrintable(file.errorString()));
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

    bool ok = saveBothScales(drawBackground, folder, u"background"_s);
    ok = saveBothScales(drawIcon, folder, u"icon"_s) && ok;
    ok = saveBothScales([](int scale) { return drawBall(kRed, scale); }, folder, u"ball_red"_s) && ok;
    ok = saveBothScales([](int scale) { return drawBall(kBlue, scale); }, folder, u"ball_blue"_s) && ok;
    ok = saveBothScales(drawUpdate, folder, u"update"_s) && ok;
    for (int side : { 48, 64, 128, 256 })
        ok = save(drawAppIcon(side), folder, u"appicon-%1.png"_s.arg(side)) && ok;
    ok = saveText(appIconSvg(), folder, u"appicon.svg"_s) && ok;
    return ok ? 0 : 1;
}

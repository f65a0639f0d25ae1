#include "ui/widgets/qrcode.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>

namespace ssq {

namespace {

constexpr int kQuietZone = 4; // modules of white around the code

struct QrFree {
    void operator()(QRcode *code) const { QRcode_free(code); }
};

} // namespace

QImage makeQrCode(const QString &text, int side)
{
    const QByteArray bytes = text.toUtf8();
    std::unique_ptr<QRcode, QrFree> code(QRcode_encodeString8bit(bytes.constData(), 0, QR_ECLEVEL_M));
    if (!code)
        return {};

    const int modules = code->width;
    const int span = modules + 2 * kQuietZone;
    const int unit = side / span;
    if (unit < 1)
        return {};
    const int origin = (side - modules * unit) / 2;

    QImage image(side, side, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // Bit 0 of each module byte: 1 for a dark module.
            if (code->data[y * modules + x] & 1)
                painter.fillRect(origin + x * unit, origin + y * unit, unit, unit, Qt::black);
        }
    }
    return image;
}

QPixmap makeQrCodePicture(const QString &text, int side, qreal devicePixelRatio)
{
    QPixmap picture = QPixmap::fromImage(makeQrCode(text, qRound(side * devicePixelRatio)));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

} // namespace ssq

#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace ssq {

// A QR code of `text` (byte mode, error correction level M) drawn black on
// white into a square image of `side` pixels, with the standard quiet zone of
// four modules around it. Every module is a whole number of pixels, so the
// code stays sharp; the spare pixels pad the border evenly. Returns a null
// image when the text does not fit into a QR code.
QImage makeQrCode(const QString &text, int side);

// The same code as a picture `side` logical pixels square, drawn at the
// device pixels of `devicePixelRatio`, so that its modules stay whole pixels
// on a high-density screen.
QPixmap makeQrCodePicture(const QString &text, int side, qreal devicePixelRatio);

} // namespace ssq

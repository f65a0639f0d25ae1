#pragma once

#include <QImage>
#include <QString>

namespace ssq {

// A QR code of `text` (byte mode, error correction level M) drawn black on
// white into a square image of `side` pixels, with the standard quiet zone of
// four modules around it. Every module is a whole number of pixels, so the
// code stays sharp; the spare pixels pad the border evenly. Returns a null
// image when the text does not fit into a QR code.
QImage makeQrCode(const QString &text, int side);

} // namespace ssq

// Decodes pictures at build time, for a start-up that decodes none:
//   ssq-rawpicture <picture> <out.ppm>
//       writes an opaque picture as binary PPM (raw RGB); the window's
//       background at 2x comes from such a twin;
//   ssq-rawpicture --pixels <picture> <out>
//       writes the picture's pixels, ready to paint, as a resource entry the
//       window reads in place (ui/rawpixels.h, ui/builtinpictures.h).
// Each output is written to a temporary file and renamed over <out> only when
// complete, so a failed run never leaves a half file that the next build
// takes for done. See resources/CMakeLists.txt.
#include "ui/widgets/rawpixels.h"

#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <cstring>

namespace {

QImage readOrComplain(const QString &path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull())
        std::fprintf(stderr, "ssq-rawpicture: %s: %s\n", qPrintable(path), qPrintable(reader.errorString()));
    return picture;
}

bool isOpaque(const QImage &picture)
{
    return picture.convertToFormat(QImage::Format_ARGB32)
        == picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32);
}

int complain(const QString &path, const QString &error)
{
    std::fprintf(stderr, "ssq-rawpicture: %s: %s\n", qPrintable(path), qPrintable(error));
    return 1;
}

int writePpm(const QString &in, const QString &out)
{
    const QImage picture = readOrComplain(in);
    if (picture.isNull())
        return 1;
    // PPM holds no transparency; a see-through pixel would come out black.
    if (!isOpaque(picture)) {
        std::fprintf(stderr, "ssq-rawpicture: %s is not opaque\n", qPrintable(in));
        return 1;
    }
    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return complain(out, file.errorString());
    QImageWriter writer(&file, "ppm");
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB888)))
        return complain(out, writer.errorString());
    if (!file.commit())
        return complain(out, file.errorString());
    return 0;
}

int writePixels(const QString &in, const QString &out)
{
    const QImage picture = readOrComplain(in);
    if (picture.isNull())
        return 1;
    // The formats the raster painter draws from without converting.
    const QImage pixels = picture.convertToFormat(
        isOpaque(picture) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
    ssq::RawPixelsHeader header {};
    std::memcpy(header.magic, ssq::kRawPixelsMagic, sizeof header.magic);
    header.width = quint32(pixels.width());
    header.height = quint32(pixels.height());
    header.format = quint32(pixels.format());

    QSaveFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return complain(out, file.errorString());
    file.write(reinterpret_cast<const char *>(&header), sizeof header);
    // Rows without padding: a 32-bit row is already a multiple of 4 bytes.
    const qsizetype rowBytes = qsizetype(pixels.width()) * 4;
    for (int y = 0; y < pixels.height(); ++y)
        file.write(reinterpret_cast<const char *>(pixels.constScanLine(y)), rowBytes);
    if (!file.commit())
        return complain(out, file.errorString());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.size() == 3 && arguments.first() == QStringLiteral("--pixels"))
        return writePixels(arguments.at(1), arguments.at(2));
    if (arguments.size() == 2 && !arguments.first().startsWith(u'-'))
        return writePpm(arguments.at(0), arguments.at(1));
    std::fprintf(stderr,
        "usage: ssq-rawpicture <picture> <out.ppm>\n"
        "       ssq-rawpicture --pixels <picture> <out>\n");
    return 2;
}

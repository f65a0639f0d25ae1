// Writes an opaque picture as binary PPM (raw RGB). The build makes the raw
// twin of the window's background with it: see resources/CMakeLists.txt.
// Usage: ssq-rawpicture <picture> <out.ppm>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ssq-rawpicture <picture> <out.ppm>\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage picture = reader.read();
    if (picture.isNull()) {
        std::fprintf(stderr, "ssq-rawpicture: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    // PPM holds no transparency; a see-through pixel would come out black.
    const QImage withAlpha = picture.convertToFormat(QImage::Format_ARGB32);
    if (withAlpha != picture.convertToFormat(QImage::Format_RGB32).convertToFormat(QImage::Format_ARGB32)) {
        std::fprintf(stderr, "ssq-rawpicture: %s is not opaque\n", argv[1]);
        return 1;
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[2]), "ppm");
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB888))) {
        std::fprintf(stderr, "ssq-rawpicture: %s: %s\n", argv[2], qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}

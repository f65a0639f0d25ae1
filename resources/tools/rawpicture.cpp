// Decodes pictures at build time, for a start-up that decodes none:
//   ssq-rawpicture <picture> <out.ppm>
//       writes an opaque picture as binary PPM (raw RGB); the window's
//       background at 2x comes from such a twin;
//   ssq-rawpicture --cpp <out.cpp> <resource path>=<picture>...
//       writes a C++ source that holds each picture's pixels, ready to paint,
//       under the resource path the window asks for (ui/builtinpictures.h).
// See resources/CMakeLists.txt.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstdio>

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
    QImageWriter writer(out, "ppm");
    if (!writer.write(picture.convertToFormat(QImage::Format_RGB888))) {
        std::fprintf(stderr, "ssq-rawpicture: %s: %s\n", qPrintable(out), qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}

// The bytes as one string literal, each byte an octal escape: compilers read
// a long literal far faster than a list of numbers.
QByteArray literalOf(const uchar *bytes, qsizetype size)
{
    QByteArray text;
    text.reserve(size * 4 + size / 16);
    for (qsizetype i = 0; i < size; ++i) {
        if (i % 64 == 0)
            text += i ? "\"\n    \"" : "    \"";
        text += '\\';
        text += QByteArray::number(bytes[i], 8);
    }
    text += '"';
    return text;
}

int writeCpp(const QString &out, const QStringList &entries)
{
    QByteArray arrays;
    QByteArray table;
    int index = 0;
    for (const QString &entry : entries) {
        const qsizetype split = entry.indexOf(u'=');
        if (split <= 0) {
            std::fprintf(stderr, "ssq-rawpicture: %s is not <resource path>=<picture>\n", qPrintable(entry));
            return 2;
        }
        const QString resource = entry.left(split);
        const QImage picture = readOrComplain(entry.mid(split + 1));
        if (picture.isNull())
            return 1;
        // The formats the raster painter draws from without converting.
        const QImage pixels = picture.convertToFormat(
            isOpaque(picture) ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        const QByteArray name = "picture" + QByteArray::number(index++);
        arrays += "alignas(16) const unsigned char " + name + "[] =\n"
            + literalOf(pixels.constBits(), pixels.sizeInBytes()) + ";\n\n";
        table += "    { u\"" + resource.toUtf8() + "\", " + QByteArray::number(pixels.width()) + ", "
            + QByteArray::number(pixels.height()) + ", " + QByteArray::number(pixels.bytesPerLine())
            + ", QImage::" + (pixels.format() == QImage::Format_RGB32 ? "Format_RGB32" : "Format_ARGB32_Premultiplied")
            + ", " + name + " },\n";
    }

    QFile file(out);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "ssq-rawpicture: %s: %s\n", qPrintable(out), qPrintable(file.errorString()));
        return 1;
    }
    // Pixels are 32-bit words in the byte order of the machine that builds,
    // which is the machine the program is built for.
    file.write("// Made by ssq-rawpicture from the pictures in resources/. Do not edit.\n"
               "#include \"ui/builtinpictures.h\"\n\n#include <iterator>\n\n"
               "namespace ssq {\n\nnamespace {\n\n");
    file.write(arrays);
    file.write("} // namespace\n\nconst BuiltInPicture kBuiltInPictures[] = {\n");
    file.write(table);
    file.write("};\n\nconst qsizetype kBuiltInPictureCount = std::size(kBuiltInPictures);\n\n} // namespace ssq\n");
    if (!file.flush()) {
        std::fprintf(stderr, "ssq-rawpicture: %s: %s\n", qPrintable(out), qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.size() >= 2 && arguments.first() == QStringLiteral("--cpp"))
        return writeCpp(arguments.at(1), arguments.mid(2));
    if (arguments.size() == 2 && !arguments.first().startsWith(u'-'))
        return writePpm(arguments.at(0), arguments.at(1));
    std::fprintf(stderr,
        "usage: ssq-rawpicture <picture> <out.ppm>\n"
        "       ssq-rawpicture --cpp <out.cpp> <resource path>=<picture>...\n");
    return 2;
}

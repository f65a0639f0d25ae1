#include "ui/widgets/builtinpictures.h"

#include "ui/widgets/rawpixels.h"

#include <QResource>

#include <cstring>

// The pixels are a resource of their own (resources/CMakeLists.txt), compiled
// straight into an object file. Calling its initializer makes the linker keep
// that object out of the static library, and registers the entries before the
// first lookup. It may not be called inside a namespace.
static void registerBuiltInPixels()
{
    Q_INIT_RESOURCE(builtin_pixels);
}

namespace ssq {

QImage builtInPicture(QStringView path)
{
    static const bool registered = (registerBuiltInPixels(), true);
    Q_UNUSED(registered);

    if (!path.startsWith(u":/") || path.size() <= 2)
        return {};
    QString name = QStringLiteral(":/pixels/");
    name.append(path.mid(2));
    const QResource entry(name);
    if (!entry.isValid() || entry.compressionAlgorithm() != QResource::NoCompression
        || entry.size() < qint64(sizeof(RawPixelsHeader)))
        return {};
    RawPixelsHeader header;
    std::memcpy(&header, entry.data(), sizeof header);
    const uchar *pixels = entry.data() + sizeof header;
    const auto format = QImage::Format(header.format);
    const qint64 bytesPerLine = qint64(header.width) * 4;
    if (std::memcmp(header.magic, kRawPixelsMagic, sizeof header.magic) != 0
        || (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
        || header.width == 0 || header.height == 0 || header.width > 16384 || header.height > 16384
        || entry.size() != qint64(sizeof header) + bytesPerLine * header.height
        || reinterpret_cast<quintptr>(pixels) % alignof(quint32) != 0)
        return {};
    // The resource data lives as long as the program and is never written.
    return QImage(pixels, int(header.width), int(header.height), bytesPerLine, format);
}

} // namespace ssq

#include "draws/textencoding.h"

#include "draws/platform.h"

namespace ssq {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";

} // namespace

QByteArrayView bomFor(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QByteArrayView(kUtf8Bom, 3);
    case TextEncoding::Utf16LE:
        return QByteArrayView(kUtf16LeBom, 2);
    case TextEncoding::Utf16BE:
        return QByteArrayView(kUtf16BeBom, 2);
    case TextEncoding::Ansi:
        break;
    }
    return {};
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    for (TextEncoding e : { TextEncoding::Utf8Bom, TextEncoding::Utf16LE, TextEncoding::Utf16BE }) {
        if (bytes.startsWith(bomFor(e)))
            return e;
    }
    return TextEncoding::Ansi;
}

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LE || encoding == TextEncoding::Utf16BE;
}

// The whole file is decoded in one call, so the decoder is stateless: a
// sequence cut off at the end counts as an error instead of vanishing. The
// mark has already been cut off, so a second U+FEFF at the start is text and
// must be kept.
QStringDecoder decoderFor(TextEncoding encoding)
{
    constexpr auto keep = QStringConverter::Flag::ConvertInitialBom | QStringConverter::Flag::Stateless;
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QStringDecoder(QStringConverter::Utf8, keep);
    case TextEncoding::Utf16LE:
        return QStringDecoder(QStringConverter::Utf16LE, keep);
    case TextEncoding::Utf16BE:
        return QStringDecoder(QStringConverter::Utf16BE, keep);
    case TextEncoding::Ansi:
        break;
    }
    return platform::ansiDecoder(keep);
}

QStringEncoder encoderFor(TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8Bom:
        return QStringEncoder(QStringConverter::Utf8);
    case TextEncoding::Utf16LE:
        return QStringEncoder(QStringConverter::Utf16LE);
    case TextEncoding::Utf16BE:
        return QStringEncoder(QStringConverter::Utf16BE);
    case TextEncoding::Ansi:
        break;
    }
    return platform::ansiEncoder();
}

} // namespace ssq

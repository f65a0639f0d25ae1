#include "historyfile.h"

#include "platform.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace ssq {

namespace {

const QChar kEllipsis(0x2026);

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr char kUtf16LeBom[] = "\xFF\xFE";
constexpr char kUtf16BeBom[] = "\xFE\xFF";

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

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

// CR LF, a lone CR and a lone LF each end a line; a line end at the very end
// of the text does not start another line.
QStringList splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.sliced(start).toString());
    return lines;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), isAsciiDigit);
}

} // namespace

QString dataFolderPath()
{
    return platform::appDataFolder() + QStringLiteral("/Quenzo_SSQ/");
}

QString historyFilePath()
{
    return dataFolderPath() + QStringLiteral("ssq.dat");
}

HistoryText loadHistory(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw HistoryError(
            QStringLiteral("无法打开历史文件 %1：%2").arg(nativePath(path), file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw HistoryError(
            QStringLiteral("无法读取历史文件 %1：%2").arg(nativePath(path), file.errorString()));

    std::optional<DecodedHistory> decoded = decodeHistory(bytes);
    if (!decoded)
        throw HistoryError(QStringLiteral("系统不支持历史文件的字符编码：%1").arg(nativePath(path)));
    HistoryText result;
    result.encoding = decoded->encoding;
    result.hasDecodeErrors = decoded->hasDecodeErrors;
    result.lines = splitLines(decoded->text);
    return result;
}

std::optional<DecodedHistory> decodeHistory(QByteArrayView bytes)
{
    DecodedHistory result;
    result.encoding = detectEncoding(bytes);
    QStringDecoder decoder = decoderFor(result.encoding);
    if (!decoder.isValid())
        return std::nullopt;
    const QByteArrayView body = bytes.sliced(bomFor(result.encoding).size());
    result.text = decoder.decode(body);
    // The UTF-16 decoder drops or replaces an odd last byte without raising
    // its error flag; a cut-off code unit is as undecodable as any other.
    const bool cutOff = isUtf16(result.encoding) && body.size() % 2 != 0;
    result.hasDecodeErrors = decoder.hasError() || cutOff;
    return result;
}

void saveHistory(const QString &path, const QStringList &lines, TextEncoding encoding)
{
    QString text;
    text.reserve(lines.size() * 41);
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n";
    }

    QStringEncoder encoder = encoderFor(encoding);
    if (!encoder.isValid())
        throw HistoryError(QStringLiteral("系统不支持历史文件的字符编码：%1").arg(nativePath(path)));
    QByteArray bytes = bomFor(encoding).toByteArray();
    bytes += encoder.encode(text);
    if (encoder.hasError())
        throw HistoryError(QStringLiteral("历史记录中有无法按文件编码保存的字符：%1").arg(nativePath(path)));

    const QString cause = writeFileAtomically(path, bytes);
    if (!cause.isEmpty())
        throw HistoryError(QStringLiteral("无法写入历史文件 %1：%2").arg(nativePath(path), cause));
}

QString writeFileAtomically(const QString &path, QByteArrayView bytes)
{
    // Written to a temporary file and renamed over the old one, so a crash,
    // a full disk or a kill mid-write never leaves a truncated file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    // A write cut short carries no cause; writing the rest again makes the
    // system say why. A full disk is a resource error, and is told plainly.
    for (QByteArrayView rest(bytes); !rest.isEmpty();) {
        const qint64 written = file.write(rest.data(), rest.size());
        if (written <= 0)
            return file.error() == QFileDevice::ResourceError ? QStringLiteral("磁盘空间不足")
                                                              : file.errorString();
        rest = rest.sliced(written);
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

DrawColumns splitDrawLine(const QString &line)
{
    DrawColumns columns;
    QStringView rest = QStringView(line).mid(2);

    // Takes the text before the first `separator` and drops it with the
    // separator; leaves everything as it is when the separator is missing.
    auto take = [&rest](QChar separator) {
        const qsizetype at = rest.indexOf(separator);
        if (at < 0)
            return QString();
        QString field = rest.first(at).toString();
        rest = rest.sliced(at + 1);
        return field;
    };

    columns.issue = take(u':');
    columns.date = take(kEllipsis);
    columns.reds = take(u'+');
    columns.blue = rest.left(2).toString();
    return columns;
}

bool isDrawRecord(const QString &line)
{
    // 2026096:2026-08-20…01 04 16 22 26 31+04
    if (line.size() != 39)
        return false;
    const QStringView v(line);
    if (!allDigits(v.first(7)) || v[7] != u':' || v[18] != kEllipsis || v[36] != u'+'
        || !allDigits(v.sliced(37, 2)))
        return false;
    for (QChar c : v.sliced(8, 10)) {
        if (c == u':' || c == kEllipsis || c == u'+' || c == u'\r' || c == u'\n')
            return false;
    }
    const QStringView reds = v.sliced(19, 17);
    for (qsizetype i = 0; i < reds.size(); ++i) {
        const bool ok = (i % 3 == 2) ? reds[i] == u' ' : isAsciiDigit(reds[i]);
        if (!ok)
            return false;
    }
    return true;
}

} // namespace ssq

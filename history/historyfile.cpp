#include "historyfile.h"

#include "draws/drawline.h"
#include "draws/platform.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>


namespace ssq {

QStringList splitHistoryLines(QStringView text)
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
    result.lines = splitHistoryLines(decoded->text);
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
    text.reserve(lines.size() * (drawline::kLength + 2)); // most lines are draws, each with CR LF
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

    columns.issue = take(drawline::kIssueEnd);
    columns.date = take(drawline::kDateEnd);
    columns.reds = take(drawline::kRedsEnd);
    columns.blue = rest.left(drawline::kBlueLength).toString();
    return columns;
}

} // namespace ssq

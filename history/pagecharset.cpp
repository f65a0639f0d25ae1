#include "history/pagecharset.h"

#include <QRegularExpression>

namespace ssq {

QString charsetFromContentType(QStringView contentType)
{
    static const QRegularExpression re(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9._:-]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = re.match(contentType);
    return match.hasMatch() ? match.captured(1) : QString();
}

std::optional<QStringDecoder> decoderForCharset(QStringView charset)
{
    if (charset.isEmpty())
        return std::nullopt;
    const QString label = charset.toString().toLower();
    const bool gb = label == u"gb2312" || label == u"gbk" || label == u"x-gbk" || label == u"gb_2312-80"
        || label == u"chinese" || label == u"csgb2312" || label == u"euc-cn";
    QStringDecoder decoder(gb ? "GB18030" : charset.toLatin1().constData());
    if (!decoder.isValid())
        return std::nullopt;
    return decoder;
}

} // namespace ssq

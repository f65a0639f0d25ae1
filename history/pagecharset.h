#pragma once

#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <optional>

// The charset a web page is sent in, as its answer names it: the one place
// that knows how a label turns into a decoder, for every reader of a page.
namespace ssq {

// The charset a Content-Type header's value names ("text/html; charset=gbk"
// gives "gbk"), or empty when it names none.
QString charsetFromContentType(QStringView contentType);

// A decoder for a charset label, or nullopt when the label is empty or names
// nothing this build can decode. The GB labels (gb2312, gbk, …) are read as
// GB18030, their superset, as browsers do: pages labelled gb2312 routinely
// hold GBK characters.
std::optional<QStringDecoder> decoderForCharset(QStringView charset);

} // namespace ssq

#include "history/htmlpage.h"

#include "history/pagecharset.h"

#include <QStringDecoder>

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <limits>
#include <optional>

namespace ssq::html {

namespace {

// The charset is told by the answer, not by libxml2's guess: the text goes
// in decoded, and the page's own declaration is not read a second time.
constexpr int kParseOptions = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING
    | HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC;

// As a browser does, a page's <meta> names its charset near the start.
constexpr qsizetype kCharsetSearchBytes = 4096;

struct XmlFree {
    void operator()(xmlChar *text) const { xmlFree(text); }
};
using XmlText = std::unique_ptr<xmlChar, XmlFree>;

QString fromXml(const xmlChar *text)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(text));
}

Document parse(QByteArrayView bytes, const char *encoding)
{
    // libxml2 sets up its globals once; a magic static makes the first call
    // safe from any thread.
    static const bool initialised = [] {
        xmlInitParser();
        return true;
    }();
    Q_UNUSED(initialised);
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<int>::max())
        return nullptr;
    return Document(htmlReadMemory(bytes.data(), int(bytes.size()), nullptr, encoding, kParseOptions));
}

// The charset a <meta> of the page's start names. The bytes are parsed one
// character per byte, which keeps every ASCII tag and attribute as it is
// whatever the page's real charset.
QString metaCharset(QByteArrayView body)
{
    const Document start = parse(body.first(std::min(body.size(), kCharsetSearchBytes)), "ISO-8859-1");
    if (!start)
        return {};
    const xmlNode *root = xmlDocGetRootElement(start.get());
    for (const xmlNode *node = root; node; node = nextNode(node, root)) {
        if (!isElement(node, "meta"))
            continue;
        const QString charset = attribute(node, "charset").trimmed();
        if (!charset.isEmpty())
            return charset;
        if (attribute(node, "http-equiv").trimmed().compare(u"content-type", Qt::CaseInsensitive) == 0) {
            const QString named = charsetFromContentType(attribute(node, "content"));
            if (!named.isEmpty())
                return named;
        }
    }
    return {};
}

} // namespace

Document parsePage(QByteArrayView body, QStringView contentType)
{
    std::optional<QStringDecoder> decoder = decoderForCharset(charsetFromContentType(contentType));
    if (!decoder)
        decoder = decoderForCharset(metaCharset(body));
    if (!decoder)
        decoder = QStringDecoder(QStringDecoder::Utf8);
    // Decoding and encoding again also turns bytes that are no text into
    // U+FFFD, so the parser never meets a malformed sequence.
    const QString text = decoder->decode(body);
    return parse(text.toUtf8(), "UTF-8");
}

const xmlNode *nextNode(const xmlNode *node, const xmlNode *root)
{
    if (node->type == XML_ELEMENT_NODE && node->children)
        return node->children;
    for (; node && node != root; node = node->parent) {
        if (node->next)
            return node->next;
    }
    return nullptr;
}

bool isElement(const xmlNode *node, const char *name)
{
    return node->type == XML_ELEMENT_NODE && node->name
        && xmlStrcmp(node->name, reinterpret_cast<const xmlChar *>(name)) == 0;
}

QString attribute(const xmlNode *element, const char *name)
{
    const XmlText value(xmlGetProp(element, reinterpret_cast<const xmlChar *>(name)));
    return value ? fromXml(value.get()) : QString();
}

QString textOf(const xmlNode *node)
{
    const XmlText text(xmlNodeGetContent(node));
    return text ? fromXml(text.get()) : QString();
}

} // namespace ssq::html

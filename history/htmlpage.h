#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <libxml/tree.h>

#include <memory>

// A web page as a tree, parsed by libxml2's HTML parser: forgiving as a
// browser is about broken markup, and never fetching anything the page
// names. For the readers of sources that send their draws as a page.
namespace ssq::html {

struct DocumentFree {
    void operator()(xmlDoc *document) const { xmlFreeDoc(document); }
};
using Document = std::unique_ptr<xmlDoc, DocumentFree>;

// Parses a page in the charset its answer declares: the one the
// Content-Type header names, else the one a <meta charset> or <meta
// http-equiv="Content-Type"> near its start names, else UTF-8. A charset
// this build cannot decode counts as none. Null when there is nothing to
// parse.
Document parsePage(QByteArrayView body, QStringView contentType);

// The node after `node` in document order, not leaving `root`'s subtree;
// null after the last. Walks without recursion, so no page is too deep.
const xmlNode *nextNode(const xmlNode *node, const xmlNode *root);

// True for an element of that name (lower case: the parser lowers them).
bool isElement(const xmlNode *node, const char *name);

// The value of the element's attribute, or a null text when it has none.
QString attribute(const xmlNode *element, const char *name);

// The text of a node and all it holds, entities (&nbsp;) resolved.
QString textOf(const xmlNode *node);

} // namespace ssq::html

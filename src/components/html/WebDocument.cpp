/*
 * Parses HTML bytes with libxml2's HTML parser in recovering mode, without network access or
 * diagnostics. It then fills title, body text and body markup from the first title and body
 * elements. Those elements are found by a case-insensitive depth-first search. The parsed tree is
 * freed by the unique_ptr when fromHtml returns. A parse that yields no tree gives a document
 * whose three strings are empty.
 */
#include "components/html/WebDocument.h"

#include "components/html/WebMarkup.h"

#include <libxml/HTMLparser.h>
#include <memory>

namespace {

// Lets unique_ptr free the libxml tree with xmlFreeDoc.
struct DocumentDeleter {
    void operator()(xmlDoc* document) const { xmlFreeDoc(document); }
};

// Searches each node before its children and its children before its later siblings, so a title in
// the head is found before one in the body.
const xmlNode* findElement(const xmlNode* node, const char* name) {
    for (; node; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && xmlStrcasecmp(node->name, BAD_CAST name) == 0)
            return node;
        if (const xmlNode* found = findElement(node->children, name))
            return found;
    }
    return nullptr;
}

} // namespace

WebDocument WebDocument::fromHtml(const QByteArray& html, const QString& encoding) {
    WebDocument document;
    // libxml takes the encoding name as an 8-bit C string.
    const QByteArray encodingName = encoding.toLatin1();
    // No network, no error output: a broken page is read as far as it goes.
    const std::unique_ptr<xmlDoc, DocumentDeleter> parsed(htmlReadMemory(
        html.constData(), int(html.size()), nullptr, encodingName.isEmpty() ? nullptr : encodingName.constData(),
        HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET));
    if (!parsed)
        return document;
    // For an empty tree the root is null, and findElement then returns null.
    const xmlNode* root = xmlDocGetRootElement(parsed.get());
    if (const xmlNode* title = findElement(root, "title"))
        document.m_title = InnerText(title);
    const xmlNode* body = findElement(root, "body");
    document.m_bodyText = InnerText(body);
    document.m_bodyHtml = InnerHtml(body);
    return document;
}

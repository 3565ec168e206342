/*
 * Turns the children of a parsed libxml2 HTML element into text in two forms. InnerHtml walks the
 * children with appendMarkup, which writes upper-case tags and quoted, escaped attribute values,
 * and skips end tags and children for empty elements. Text inside script and style is written
 * unescaped. InnerText walks them with collectText into a TextCollector, which collapses white
 * space, turns BR and block elements into line breaks, and drops script and style with their
 * content. The three name sets hold lower-case names and are matched against lower-cased element
 * names.
 */
#include "components/html/WebMarkup.h"

#include <QSet>

namespace {

QString nameOf(const xmlNode* node) {
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name));
}

QString contentOf(const xmlNode* node) {
    // Null content gives a null QString, so a text node without content adds nothing.
    return node->content ? QString::fromUtf8(reinterpret_cast<const char*>(node->content)) : QString();
}

bool isOneOf(const xmlNode* node, const QSet<QString>& names) {
    // Only element nodes can match, and the name is lower-cased first, so "BR" and "br" both match
    // the lower-case sets.
    return node->type == XML_ELEMENT_NODE && names.contains(nameOf(node).toLower());
}

const QSet<QString> emptyElements{"area", "base",  "basefont", "br",   "col",  "frame", "hr",
                                  "img",  "input", "isindex",  "link", "meta", "param"};
const QSet<QString> rawTextElements{"script", "style"};
const QSet<QString> blockElements{"address", "blockquote", "center", "dd",  "dir",   "div", "dl", "dt", "fieldset",
                                  "form",    "h1",         "h2",     "h3",  "h4",    "h5",  "h6", "hr", "li",
                                  "menu",    "ol",         "p",      "pre", "table", "tr",  "ul"};

// '&' is replaced first so the entities added after it are not escaped again: "a<b" gives
// "a&lt;b", not "a&amp;lt;b". Attribute values are always written in double quotes, so there only
// '&' and '"' are replaced.
QString escaped(QString text, bool inAttribute) {
    text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    if (inAttribute)
        return text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return text.replace(QLatin1Char('<'), QLatin1String("&lt;")).replace(QLatin1Char('>'), QLatin1String("&gt;"));
}

// `rawText` comes from the parent: children of SCRIPT or STYLE are written as they stand, so a
// script's "a < b" stays "a < b".
void appendMarkup(const xmlNode* node, bool rawText, QString& out) {
    switch (node->type) {
    case XML_ELEMENT_NODE: {
        const QString tag = nameOf(node).toUpper();
        out += QLatin1Char('<') + tag;
        for (const xmlAttr* attribute = node->properties; attribute; attribute = attribute->next) {
            out += QLatin1Char(' ') + QString::fromUtf8(reinterpret_cast<const char*>(attribute->name));
            // With inLine set to 1, xmlNodeListGetString joins the attribute's value nodes and
            // substitutes entities. It returns a buffer that must be released with xmlFree, which
            // is why it is copied into a QString first.
            xmlChar* value = xmlNodeListGetString(node->doc, attribute->children, 1);
            const QString text = QString::fromUtf8(reinterpret_cast<const char*>(value));
            xmlFree(value);
            out += QLatin1String("=\"") + escaped(text, true) + QLatin1Char('"');
        }
        out += QLatin1Char('>');
        // An empty element gets neither children nor an end tag: an IMG comes out as "<IMG
        // src=\"x\">".
        if (isOneOf(node, emptyElements))
            return;
        for (const xmlNode* child = node->children; child; child = child->next)
            appendMarkup(child, isOneOf(node, rawTextElements), out);
        out += QLatin1String("</") + tag + QLatin1Char('>');
        return;
    }
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
        // CDATA sections are treated exactly like text nodes.
        out += rawText ? contentOf(node) : escaped(contentOf(node), false);
        return;
    case XML_COMMENT_NODE:
        out += QLatin1String("<!--") + contentOf(node) + QLatin1String("-->");
        return;
    // Any other node type, such as a processing instruction, adds nothing.
    default:
        return;
    }
}

// Collects text with white space collapsed; a pending line break is written before the next
// visible text only, so blocks in a row give one break.
class TextCollector {
public:
    void addText(const QString& text) {
        for (const QChar c : text) {
            if (c.isSpace()) {
                // White space before any visible text is dropped, because the blank is only set
                // once m_out holds something: "  a  b " gives "a b".
                m_pendingBlank = !m_out.isEmpty();
                continue;
            }
            // A pending break replaces a pending blank, and a break before the first visible text
            // is dropped. This is why "<p>a</p><p>b</p>" gives "a\nb" with a single break.
            if (m_pendingBreak && !m_out.isEmpty())
                m_out += QLatin1Char('\n');
            else if (m_pendingBlank && !m_pendingBreak)
                m_out += QLatin1Char(' ');
            m_pendingBreak = m_pendingBlank = false;
            m_out += c;
        }
    }
    void addBreak() {
        m_pendingBreak = true;
        m_pendingBlank = false;
    }
    // A BR writes its newline at once when a break already pends, at the start, or right after a
    // newline. Otherwise it only pends. "a<br><br>b": the first BR pends, the second writes "\n",
    // and "b" then adds the pending "\n", giving "a\n\nb".
    void addForcedBreak() {
        if (m_pendingBreak || m_out.isEmpty() || m_out.endsWith(QLatin1Char('\n')))
            m_out += QLatin1Char('\n');
        else
            m_pendingBreak = true;
        m_pendingBlank = false;
    }
    const QString& text() const { return m_out; }

private:
    // Only visible characters, single blanks and newlines are ever appended, so runs of white
    // space never reach the output.
    QString m_out;
    bool m_pendingBlank = false;
    bool m_pendingBreak = false;
};

// Recurses through element children; comments and other node types add nothing. A script or style
// element is skipped together with all its content.
void collectText(const xmlNode* node, TextCollector& out) {
    for (const xmlNode* child = node->children; child; child = child->next) {
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) {
            out.addText(contentOf(child));
        } else if (child->type == XML_ELEMENT_NODE && !isOneOf(child, rawTextElements)) {
            if (nameOf(child).compare(QLatin1String("br"), Qt::CaseInsensitive) == 0) {
                out.addForcedBreak();
                continue;
            }
            // A block element pends a break before and after its content, so blocks in a row or
            // nested blocks still yield only one newline between texts.
            const bool block = isOneOf(child, blockElements);
            if (block)
                out.addBreak();
            collectText(child, out);
            if (block)
                out.addBreak();
        }
    }
}

} // namespace

QString InnerHtml(const xmlNode* element) {
    QString out;
    // A null element gives empty markup.
    if (!element)
        return out;
    // When the element itself is SCRIPT or STYLE, its own text children are written unescaped.
    const bool rawText = isOneOf(element, rawTextElements);
    for (const xmlNode* child = element->children; child; child = child->next)
        appendMarkup(child, rawText, out);
    return out;
}

QString InnerText(const xmlNode* element) {
    TextCollector out;
    if (element)
        collectText(element, out);
    return out.text();
}

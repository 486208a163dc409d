#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVarLengthArray>

// A byte-exact scanner of an XML document held in memory (UTF-8), for editing a part of a workbook
// in place: every token carries its offsets in the document, so the parts that are not changed
// are copied as they stand. It checks what an edit relies on (markup closed, attributes quoted,
// start and end tags balanced, namespace prefixes declared) and refuses document type
// declarations; character data is passed over, not decoded.
namespace quorva::xlsx {

// The namespaces of a worksheet's own elements (transitional and strict forms).
inline constexpr QByteArrayView kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline constexpr QByteArrayView kStrictMainNamespace =
    "http://purl.oclc.org/ooxml/spreadsheetml/main";
bool is_main_namespace(QByteArrayView uri);

struct XmlAttribute {
    QByteArrayView name;  // as written, with its prefix
    QByteArrayView value; // between the quotes, entities not decoded
    qsizetype begin = 0;  // the blank before the name
    qsizetype end = 0;    // just after the closing quote
    qsizetype value_begin = 0;
    qsizetype value_end = 0;
};

enum class XmlTokenKind {
    StartTag, // also an empty-element tag (self_closing)
    EndTag,
    Text,  // character data (entities not decoded)
    CData, // a CDATA section; text is its content
    Other, // XML declaration, processing instruction, comment
};

struct XmlToken {
    XmlTokenKind kind = XmlTokenKind::Other;
    qsizetype begin = 0; // offset of the first byte
    qsizetype end = 0;   // offset just after the last byte
    // Tags:
    QByteArrayView name;       // qualified name as written
    QByteArrayView local_name; // without its prefix
    QByteArrayView ns;         // namespace URI the prefix stands for (empty when none)
    qsizetype name_end = 0;    // just after the name in the tag (where an attribute can go)
    qsizetype close_begin = 0; // offset of the tag's closing "/>" or ">"
    bool self_closing = false;
    QVarLengthArray<XmlAttribute, 8> attributes; // start tags only
    // Text and CDATA:
    QByteArrayView text;

    // The raw value of an attribute without a prefix, or a null view.
    QByteArrayView attribute(QByteArrayView name) const;
    const XmlAttribute* find_attribute(QByteArrayView name) const;
};

class XmlScanner {
public:
    explicit XmlScanner(QByteArrayView document);

    // Moves to the next token; false at the end of the document or on an error.
    bool next();
    const XmlToken& token() const { return token_; }
    // Depth of the element the current token is in; a start tag counts itself, an end tag too.
    int depth() const { return depth_; }

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }

private:
    bool fail(const QString& why);
    bool scan_markup();
    bool scan_start_tag();
    bool scan_end_tag();
    QByteArrayView resolve(QByteArrayView prefix) const;
    bool skip_to(QByteArrayView terminator, qsizetype& pos) const;

    struct Binding {
        QByteArrayView prefix;
        QByteArrayView uri;
        int depth;
    };

    QByteArrayView doc_;
    qsizetype pos_ = 0;
    XmlToken token_;
    QList<QByteArrayView> open_; // names of the open elements
    QList<Binding> bindings_;    // namespace declarations in scope
    int depth_ = 0;
    bool pending_pop_ = false; // the previous token closed an element
    bool root_seen_ = false;
    QString error_;
};

// Decodes the five predefined entities and character references of an attribute value or text.
QByteArray decode_xml_text(QByteArrayView raw);

// Escapes a text for character data ("&", "<", ">") and, for an attribute, also the quote.
QByteArray escape_xml_text(QByteArrayView text, bool attribute = false);

} // namespace quorva::xlsx

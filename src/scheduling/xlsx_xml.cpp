/*
 * Scans UTF-8 XML held as a byte view, forward only, and decodes or escapes character data. Each
 * call to XmlScanner::next yields one token: text, CDATA, a start tag, an end tag, or Other for
 * comments and processing instructions. Each token records the byte offsets of its pieces, which
 * lets a caller splice the document around them without writing it out again. The scanner keeps a
 * stack of open element names, the namespace bindings with the depth that declared them, and
 * whether the root was seen. Leaving an element is put off to the following call, so a closing
 * token still resolves names with that element's bindings. The first error stops scanning for good
 * and keeps its message with the byte offset.
 */
#include "scheduling/xlsx_xml.h"

#include <cstring>

namespace quorva::xlsx {

namespace {

// The four whitespace characters XML allows between pieces of markup.
bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// A character that ends a name in a tag.
bool ends_name(char c) {
    return is_space(c) || c == '/' || c == '>' || c == '=' || c == '<' || c == '"' || c == '\'';
}

// "x:row" gives prefix "x" and local name "row"; an unprefixed name has an empty prefix and is its
// own local name.
QByteArrayView prefix_of(QByteArrayView name) {
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? QByteArrayView() : name.first(colon);
}

QByteArrayView local_of(QByteArrayView name) {
    const qsizetype colon = name.indexOf(':');
    return colon < 0 ? name : name.sliced(colon + 1);
}

// Picks 1 to 4 bytes by range, e.g. 0xE9 (below 0x800) becomes 0xC3 0xA9: 0xC0|(0xE9>>6) and
// 0x80|(0xE9&0x3F).
void append_utf8(QByteArray& out, char32_t code) {
    if (code < 0x80) {
        out.append(static_cast<char>(code));
    } else if (code < 0x800) {
        out.append(static_cast<char>(0xC0 | (code >> 6)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.append(static_cast<char>(0xE0 | (code >> 12)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (code >> 18)));
        out.append(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// The namespace the reserved prefix "xml" is bound to without any declaration.
constexpr QByteArrayView kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

} // namespace

bool is_main_namespace(QByteArrayView uri) {
    return uri == kMainNamespace || uri == kStrictMainNamespace;
}

// Compares the full qualified name, prefix included, so "r:id" does not match "id"; with duplicate
// names the first one wins.
const XmlAttribute* XmlToken::find_attribute(QByteArrayView wanted) const {
    for (const XmlAttribute& a : attributes) {
        if (a.name == wanted)
            return &a;
    }
    return nullptr;
}

// An absent attribute gives a null view, which looks like an empty value; find_attribute tells the
// two apart.
QByteArrayView XmlToken::attribute(QByteArrayView wanted) const {
    const XmlAttribute* a = find_attribute(wanted);
    return a ? a->value : QByteArrayView();
}

XmlScanner::XmlScanner(QByteArrayView document) : doc_(document) {
    // A UTF-16 byte order mark fails at once, with the error at byte 0.
    if (doc_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3; // a UTF-8 byte order mark belongs to no token and is kept where it is
    else if (doc_.startsWith("\xFF\xFE") || doc_.startsWith("\xFE\xFF"))
        fail(QStringLiteral("The document is not in UTF-8"));
}

// Only the first reason is kept. Moving pos_ to the end makes every later next() return false.
bool XmlScanner::fail(const QString& why) {
    if (error_.isEmpty())
        error_ = QStringLiteral("%1 at byte %2").arg(why).arg(pos_);
    pos_ = doc_.size();
    return false;
}

// On success pos lands just past the terminator; on failure pos is left untouched.
bool XmlScanner::skip_to(QByteArrayView terminator, qsizetype& pos) const {
    const qsizetype found = doc_.sliced(pos).indexOf(terminator);
    if (found < 0)
        return false;
    pos += found + terminator.size();
    return true;
}

// Bindings are searched from the last one appended, so the innermost declaration of a prefix wins.
// An unbound prefix gives an empty view.
QByteArrayView XmlScanner::resolve(QByteArrayView prefix) const {
    if (prefix.size() == 3 && prefix == "xml")
        return kXmlNamespace;
    for (qsizetype i = bindings_.size() - 1; i >= 0; --i) {
        if (bindings_.at(i).prefix == prefix)
            return bindings_.at(i).uri;
    }
    return {};
}

// The pop put off by an end tag or a self-closing start tag happens here. Bindings declared at the
// closed element's depth are dropped before the depth falls. The token's fields are then reset so
// none leak from the previous token.
bool XmlScanner::next() {
    if (failed())
        return false;
    if (pending_pop_) {
        open_.removeLast();
        while (!bindings_.isEmpty() && bindings_.last().depth == depth_)
            bindings_.removeLast();
        --depth_;
        pending_pop_ = false;
    }
    token_.attributes.clear();
    token_.name = token_.local_name = token_.ns = token_.text = QByteArrayView();
    token_.self_closing = false;
    token_.begin = pos_;
    // Running out of input ends quietly only when every element is closed and a root was seen.
    if (pos_ >= doc_.size()) {
        if (!open_.isEmpty())
            return fail(QStringLiteral("The document ends inside an element"));
        if (!root_seen_)
            return fail(QStringLiteral("The document has no element"));
        return false;
    }
    if (doc_.at(pos_) == '<')
        return scan_markup();

    // Text runs up to the next '<' or the end of the document and is left raw, entities undecoded.
    // At the top level only whitespace is accepted.
    qsizetype end = doc_.sliced(pos_).indexOf('<');
    end = end < 0 ? doc_.size() : pos_ + end;
    token_.kind = XmlTokenKind::Text;
    token_.text = doc_.sliced(pos_, end - pos_);
    if (depth_ == 0) {
        for (const char c : token_.text) {
            if (!is_space(c))
                return fail(QStringLiteral("Text outside the document element"));
        }
    }
    pos_ = token_.end = end;
    return true;
}

// The second byte decides the kind: '?' is a processing instruction (the XML declaration
// included), "<!--" a comment, "<![CDATA[" a CDATA section, and any other '!' (a DOCTYPE) is
// refused. A lone '<' at the end sees '\0' and fails in scan_start_tag.
bool XmlScanner::scan_markup() {
    const QByteArrayView rest = doc_.sliced(pos_);
    const char second = rest.size() > 1 ? rest.at(1) : '\0';
    if (second != '?' && second != '!')
        return second == '/' ? scan_end_tag() : scan_start_tag();
    qsizetype pos = pos_;
    if (second == '?') {
        pos += 2;
        if (!skip_to("?>", pos))
            return fail(QStringLiteral("Unclosed processing instruction"));
        token_.kind = XmlTokenKind::Other;
    } else if (rest.startsWith("<!--")) {
        pos += 4;
        if (!skip_to("-->", pos))
            return fail(QStringLiteral("Unclosed comment"));
        token_.kind = XmlTokenKind::Other;
    } else if (rest.startsWith("<![CDATA[")) {
        if (depth_ == 0)
            return fail(QStringLiteral("CDATA outside the document element"));
        pos += 9;
        const qsizetype content = pos;
        if (!skip_to("]]>", pos))
            return fail(QStringLiteral("Unclosed CDATA section"));
        token_.kind = XmlTokenKind::CData;
        // After skip_to, pos is past "]]>", so 3 is taken off to leave only the section's content.
        token_.text = doc_.sliced(content, pos - 3 - content);
    } else {
        return fail(QStringLiteral("A document type declaration is not accepted"));
    }
    pos_ = token_.end = pos;
    return true;
}

// Also records name_end, close_begin (at '>' or "/>") and, for each attribute, its begin (at the
// blank before it), its value bounds and its end. Attributes must be separated by whitespace:
// a="1"b="2" fails.
bool XmlScanner::scan_start_tag() {
    if (depth_ == 0 && root_seen_)
        return fail(QStringLiteral("A second document element"));
    const qsizetype size = doc_.size();
    qsizetype pos = pos_ + 1;
    const qsizetype name_begin = pos;
    while (pos < size && !ends_name(doc_.at(pos)))
        ++pos;
    // pos reaching size means the name ran to the end of the input.
    if (pos == name_begin || pos >= size)
        return fail(QStringLiteral("A tag without a name"));
    token_.kind = XmlTokenKind::StartTag;
    token_.name = doc_.sliced(name_begin, pos - name_begin);
    token_.name_end = pos;
    for (;;) {
        const qsizetype blank = pos;
        while (pos < size && is_space(doc_.at(pos)))
            ++pos;
        if (pos >= size)
            return fail(QStringLiteral("Unclosed tag"));
        if (doc_.at(pos) == '>') {
            token_.close_begin = pos;
            pos += 1;
            break;
        }
        if (doc_.at(pos) == '/') {
            if (pos + 1 >= size || doc_.at(pos + 1) != '>')
                return fail(QStringLiteral("Malformed empty-element tag"));
            token_.close_begin = pos;
            token_.self_closing = true;
            pos += 2;
            break;
        }
        if (pos == blank)
            return fail(QStringLiteral("Attributes must be separated by blanks"));
        XmlAttribute attribute;
        attribute.begin = blank;
        const qsizetype attr_name = pos;
        while (pos < size && !ends_name(doc_.at(pos)))
            ++pos;
        if (pos == attr_name)
            return fail(QStringLiteral("Malformed attribute"));
        attribute.name = doc_.sliced(attr_name, pos - attr_name);
        while (pos < size && is_space(doc_.at(pos)))
            ++pos;
        if (pos >= size || doc_.at(pos) != '=')
            return fail(QStringLiteral("An attribute without a value"));
        ++pos;
        while (pos < size && is_space(doc_.at(pos)))
            ++pos;
        if (pos >= size || (doc_.at(pos) != '"' && doc_.at(pos) != '\''))
            return fail(QStringLiteral("An attribute value without quotes"));
        const char quote = doc_.at(pos);
        attribute.value_begin = ++pos;
        while (pos < size && doc_.at(pos) != quote) {
            if (doc_.at(pos) == '<')
                return fail(QStringLiteral("\"<\" in an attribute value"));
            ++pos;
        }
        if (pos >= size)
            return fail(QStringLiteral("Unclosed attribute value"));
        attribute.value_end = pos;
        attribute.value = doc_.sliced(attribute.value_begin, pos - attribute.value_begin);
        attribute.end = ++pos;
        token_.attributes.append(attribute);
    }
    // The depth rises before namespaces are read, so bindings declared on this tag carry this
    // element's depth. They apply to its own name and are dropped when it closes.
    ++depth_;
    open_.append(token_.name);
    root_seen_ = true;
    for (const XmlAttribute& a : token_.attributes) {
        // Only names of five or more bytes starting with 'x' can be "xmlns" or "xmlns:p".
        if (a.name.size() < 5 || a.name.at(0) != 'x')
            continue;
        if (a.name == "xmlns")
            bindings_.append({QByteArrayView(), a.value, depth_});
        else if (a.name.startsWith("xmlns:"))
            bindings_.append({a.name.sliced(6), a.value, depth_});
    }
    const QByteArrayView prefix = prefix_of(token_.name);
    token_.local_name = local_of(token_.name);
    token_.ns = resolve(prefix);
    // Only a prefixed name must resolve; an unprefixed name with no default namespace gets an
    // empty ns.
    if (!prefix.isEmpty() && token_.ns.isEmpty())
        return fail(QStringLiteral("An undeclared namespace prefix"));
    // A self-closing element is popped on the next call, just like one closed by an end tag.
    pending_pop_ = token_.self_closing;
    pos_ = token_.end = pos;
    return true;
}

bool XmlScanner::scan_end_tag() {
    const qsizetype size = doc_.size();
    qsizetype pos = pos_ + 2;
    const qsizetype name_begin = pos;
    while (pos < size && !ends_name(doc_.at(pos)))
        ++pos;
    const QByteArrayView name = doc_.sliced(name_begin, pos - name_begin);
    token_.name_end = pos;
    while (pos < size && is_space(doc_.at(pos)))
        ++pos;
    if (pos >= size || doc_.at(pos) != '>')
        return fail(QStringLiteral("Unclosed end tag"));
    // The name must equal the innermost open name byte for byte, prefix included. An empty name
    // such as "</>" never matches, because open names are never empty.
    if (open_.isEmpty() || open_.last().size() != name.size() ||
        std::memcmp(open_.last().data(), name.data(), static_cast<std::size_t>(name.size())) != 0)
        return fail(QStringLiteral("An end tag that does not match its start tag"));
    token_.kind = XmlTokenKind::EndTag;
    token_.name = name;
    token_.local_name = local_of(name);
    token_.ns = resolve(prefix_of(name));
    token_.close_begin = pos;
    pending_pop_ = true;
    pos_ = token_.end = pos + 1;
    return true;
}

// Replaces the five predefined entities and decimal or hex character references; any other '&' (an
// unknown name, no ';', bad digits) is copied as is. For example "a&#x41;&amp;" gives "aA&". Input
// with no '&' is returned as a plain copy.
QByteArray decode_xml_text(QByteArrayView raw) {
    if (!raw.contains('&'))
        return raw.toByteArray();
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw.at(i);
        const qsizetype semicolon = c == '&' ? raw.sliced(i).indexOf(';') : -1;
        if (semicolon < 0) {
            out.append(c);
            continue;
        }
        const QByteArrayView entity = raw.sliced(i + 1, semicolon - 1);
        bool known = true;
        if (entity == "amp")
            out.append('&');
        else if (entity == "lt")
            out.append('<');
        else if (entity == "gt")
            out.append('>');
        else if (entity == "quot")
            out.append('"');
        else if (entity == "apos")
            out.append('\'');
        else if (entity.startsWith('#') && entity.size() > 1) {
            bool ok = false;
            const uint code = entity.at(1) == 'x' || entity.at(1) == 'X'
                                  ? entity.sliced(2).toByteArray().toUInt(&ok, 16)
                                  : entity.sliced(1).toByteArray().toUInt(&ok, 10);
            // Digits that fail to parse or a code above 0x10FFFF leave the reference as literal
            // text.
            known = ok && code <= 0x10FFFF;
            if (known)
                append_utf8(out, code);
        } else {
            known = false;
        }
        if (!known) {
            out.append(c);
            continue;
        }
        // semicolon is relative to i, so i lands on the ';' and the loop's increment steps past
        // it.
        i += semicolon;
    }
    return out;
}

// '&', '<' and '>' are always escaped, and '\r' always as a reference. In attribute mode '"', LF
// and tab also become references, because attribute-value normalisation would turn literal ones
// into spaces. The apostrophe is never escaped, so attribute values must be written inside double
// quotes.
QByteArray escape_xml_text(QByteArrayView text, bool attribute) {
    QByteArray out;
    out.reserve(text.size() + 16);
    for (const char c : text) {
        switch (c) {
        case '&':
            out.append("&amp;");
            break;
        case '<':
            out.append("&lt;");
            break;
        case '>':
            out.append("&gt;");
            break;
        case '\r':
            out.append("&#13;"); // a literal one would be read back as a line feed
            break;
        case '"':
            out.append(attribute ? "&quot;" : "\"");
            break;
        case '\n':
            out.append(attribute ? "&#10;" : "\n");
            break;
        case '\t':
            out.append(attribute ? "&#9;" : "\t");
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

} // namespace quorva::xlsx

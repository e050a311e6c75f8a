// WebPlist: the property-list reading and writing of engine/Plist.h for the browser build,
// which has no XML library to link (the desktop's comes from the system, and only as a
// desktop binary). It reads the subset of XML that property lists use: a prolog of a
// byte-order mark, declarations, document types and comments, elements with attributes, text with
// the five named and numeric character references, CDATA sections. Anything else, and documents
// nested deeper than kMaxParseDepth, read as malformed, hence as an empty map.
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/XmlEscape.h"

#include <charconv>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

namespace {

// Text becomes values in two passes: Reader builds a tree of Element from the whole document, then
// readDict and readValue turn that tree into a ValueMap, calling each other for nested containers.
// Writing needs no tree: writeDict and writeValue walk the map and append text directly. Malformed
// text and a plist without a dict both give an empty map, so a caller cannot tell them from an
// empty dict. The two depth limits differ in effect: passing kMaxParseDepth rejects the whole
// document, passing kMaxDepth drops just the value that lies too deep.
constexpr int kMaxDepth = 64;
// Bounds the recursion between readElement and readContent, so deeply nested input fails instead
// of exhausting the stack. The root counts as depth 0.
constexpr std::size_t kMaxParseDepth = 1000;

struct Element {
    std::string name;
    // All character data directly inside the element, joined, including the blanks between its
    // children. Containers are read from `children`, so those blanks do no harm there.
    std::string text;
    std::vector<Element> children;
};

// A cursor over text it does not own: the viewed string must outlive the reader. mPos never passes
// mText.size(), which startsWith relies on because substr throws beyond the end. After a method
// returns false the position means nothing and the parse is given up.
class Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}

    // The document's root element; false when the text is not well-formed.
    bool readDocument(Element& root) {
        if (startsWith("\xEF\xBB\xBF")) {
            mPos += 3;
        }
        if (!skipMisc() || !readElement(root, 0)) {
            return false;
        }
        // Only blanks, comments and the like may follow the root; any other trailing text makes
        // the document malformed.
        return skipMisc() && mPos == mText.size();
    }

private:
    bool startsWith(std::string_view prefix) const {
        return mText.substr(mPos, prefix.size()) == prefix;
    }
    // Moves just behind the next `end`, or to the end of the text when there is none.
    bool skipPast(std::string_view end) {
        const std::size_t found = mText.find(end, mPos);
        mPos = found == std::string_view::npos ? mText.size() : found + end.size();
        return found != std::string_view::npos;
    }
    void skipSpace() {
        while (mPos < mText.size() &&
               std::string_view(" \t\r\n").find(mText[mPos]) != std::string_view::npos) {
            ++mPos;
        }
    }
    // Declarations, document types (without an internal subset), comments and blanks;
    // false when one of them is not closed.
    bool skipMisc() {
        for (;;) {
            skipSpace();
            const char* close = startsWith("<?")          ? "?>"
                                : startsWith("<!--")      ? "-->"
                                : startsWith("<!DOCTYPE") ? ">"
                                                          : nullptr;
            if (close == nullptr) {
                return true;
            }
            if (!skipPast(close)) {
                return false;
            }
        }
    }
    // Stops at the delimiter without consuming it; the result is empty when the cursor already
    // stands on one.
    std::string readName() {
        const std::size_t start = mPos;
        while (mPos < mText.size() &&
               std::string_view(" \t\r\n/>=").find(mText[mPos]) == std::string_view::npos) {
            ++mPos;
        }
        return std::string(mText.substr(start, mPos - start));
    }
    // Expects the cursor on '&'. For "&#x41;" the name is "#x41", the digits "41" are read in base
    // 16 and 'A' is appended.
    bool appendReference(std::string& out) {
        const std::size_t end = mText.find(';', mPos);
        if (end == std::string_view::npos) {
            return false;
        }
        const std::string_view name = mText.substr(mPos + 1, end - mPos - 1);
        mPos = end + 1;
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto& [entity, ch] : kNamed) {
            if (name == entity) {
                out += ch;
                return true;
            }
        }
        if (name.size() < 2 || name[0] != '#') {
            return false;
        }
        // Only the characters XML allows: no NUL, no surrogate halves, nothing past Unicode.
        const bool hex = name[1] == 'x';
        const char* digitsEnd = name.data() + name.size();
        std::uint32_t code = 0;
        const auto [stop, error] =
            std::from_chars(name.data() + (hex ? 2 : 1), digitsEnd, code, hex ? 16 : 10);
        // from_chars reports empty digits and overflow as errors; the `stop` test refuses trailing
        // junk such as "#65z".
        if (error != std::errc() || stop != digitsEnd || code == 0 || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        appendUtf8(out, code);
        return true;
    }
    // Takes a code already checked to be at most 0x10FFFF. For example 0x20AC falls in the
    // three-byte branch and gives E2 82 AC.
    static void appendUtf8(std::string& out, unsigned long code) {
        auto byte = [&out](unsigned long b) {
            out += static_cast<char>(b);
        };
        if (code < 0x80) {
            byte(code);
        } else if (code < 0x800) {
            byte(0xC0 | (code >> 6));
            byte(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            byte(0xE0 | (code >> 12));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        } else {
            byte(0xF0 | (code >> 18));
            byte(0x80 | ((code >> 12) & 0x3F));
            byte(0x80 | ((code >> 6) & 0x3F));
            byte(0x80 | (code & 0x3F));
        }
    }
    // Attribute values are checked for form and dropped. Success leaves the cursor on '>' or '/',
    // never at the end of the text.
    bool skipAttributes() {
        for (;;) {
            skipSpace();
            if (mPos >= mText.size() || mText[mPos] == '>' || mText[mPos] == '/') {
                return mPos < mText.size();
            }
            readName();
            skipSpace();
            if (mPos >= mText.size() || mText[mPos] != '=') {
                return false;
            }
            ++mPos;
            skipSpace();
            if (mPos >= mText.size() || (mText[mPos] != '"' && mText[mPos] != '\'')) {
                return false;
            }
            const char quote = mText[mPos++];
            // Searching for the same quote that opened the value lets it contain '>' or the other
            // quote.
            if (!skipPast(std::string_view(&quote, 1))) {
                return false;
            }
        }
    }
    // Starts just behind the opening tag's '>' and succeeds only at a closing tag of the same
    // name. The closing tag, comment and CDATA tests must precede the plain '<' test, which would
    // take them for child elements.
    bool readContent(Element& element, std::size_t depth) {
        while (mPos < mText.size()) {
            if (startsWith("</")) {
                mPos += 2;
                const bool matches = readName() == element.name;
                skipSpace();
                return matches && mPos < mText.size() && mText[mPos++] == '>';
            }
            if (startsWith("<!--")) {
                // The result can be ignored: an unclosed comment moves the cursor to the end, so
                // the loop stops and the method returns false.
                skipPast("-->");
            } else if (startsWith("<![CDATA[")) {
                mPos += 9;
                const std::size_t end = mText.find("]]>", mPos);
                if (end == std::string_view::npos) {
                    return false;
                }
                // Copied as it stands: "&amp;" inside CDATA stays five characters.
                element.text += mText.substr(mPos, end - mPos);
                mPos = end + 3;
            } else if (mText[mPos] == '<') {
                element.children.emplace_back();
                if (!readElement(element.children.back(), depth + 1)) {
                    return false;
                }
            } else if (mText[mPos] == '&') {
                if (!appendReference(element.text)) {
                    return false;
                }
            } else {
                element.text += mText[mPos++];
            }
        }
        return false;
    }
    bool readElement(Element& element, std::size_t depth) {
        if (depth > kMaxParseDepth || !startsWith("<")) {
            return false;
        }
        ++mPos;
        element.name = readName();
        if (element.name.empty() || !skipAttributes()) {
            return false;
        }
        if (startsWith("/>")) {
            mPos += 2;
            return true;
        }
        // In range because skipAttributes left a character here; a '/' without '>' behind it
        // fails.
        if (mText[mPos] != '>') {
            return false;
        }
        ++mPos;
        return readContent(element, depth);
    }

    std::string_view mText;
    std::size_t mPos = 0;
};

Value readValue(const Element& element, int depth);

// Pairs each key with the element right behind it, moving one element at a time. For key a, key b,
// integer 1, a is skipped and b gets 1, so a missing value does not shift later pairs.
ValueMap readDict(const Element& dict, int depth) {
    ValueMap map;
    const std::vector<Element>& items = dict.children;
    for (std::size_t i = 0; i + 1 < items.size(); ++i) {
        if (items[i].name != "key" || items[i + 1].name == "key") {
            continue;
        }
        Value value = readValue(items[i + 1], depth + 1);
        if (!value.isNull()) {
            // emplace keeps an entry already present, so the first of two equal keys wins.
            map.emplace(items[i].text, std::move(value));
        }
    }
    return map;
}

Value readValue(const Element& element, int depth) {
    if (depth > kMaxDepth) {
        return {};
    }
    const std::string& name = element.name;
    if (name == "integer") {
        // The inner Value converts the text, the outer one holds the number, so it is written back
        // as an integer and not a string.
        return Value(Value(element.text).asInt());
    }
    if (name == "real") {
        return Value(Value(element.text).asDouble());
    }
    if (name == "string") {
        return Value(element.text);
    }
    if (name == "true" || name == "false") {
        return Value(name == "true");
    }
    if (name == "dict") {
        // Depth is passed unchanged because readDict adds the level for its items.
        return Value(readDict(element, depth));
    }
    if (name == "array") {
        ValueVector values;
        for (const Element& item : element.children) {
            // Null items are left out, so later ones move up an index.
            if (Value value = readValue(item, depth + 1); !value.isNull()) {
                values.push_back(std::move(value));
            }
        }
        return Value(std::move(values));
    }
    // Unknown elements become null, which both containers drop.
    return {};
}

void writeValue(std::string& out, const Value& value, int indent);

// `text` is escaped, `name` is not, so it must be a plain tag name. No blanks go inside the tags,
// since the reader would keep them as part of the text.
void writeLeaf(std::string& out, const char* name, const std::string& text, int indent) {
    out.append(static_cast<std::size_t>(indent), '\t');
    out += std::string("<") + name + ">" + escapeXmlText(text) + "</" + name + ">\n";
}

void writeDict(std::string& out, const ValueMap& map, int indent) {
    out.append(static_cast<std::size_t>(indent), '\t');
    out += "<dict>\n";
    for (const auto& [key, value] : map) {
        // Key and value are skipped together: writeValue writes nothing for null, which would
        // leave a key without its value.
        if (!value.isNull()) {
            writeLeaf(out, "key", key, indent + 1);
            writeValue(out, value, indent + 1);
        }
    }
    out.append(static_cast<std::size_t>(indent), '\t');
    out += "</dict>\n";
}

void writeValue(std::string& out, const Value& value, int indent) {
    switch (value.getType()) {
    case Value::Type::Integer:
        writeLeaf(out, "integer", value.asString(), indent);
        break;
    case Value::Type::Real:
        writeLeaf(out, "real", value.asString(), indent);
        break;
    case Value::Type::String:
        writeLeaf(out, "string", value.asString(), indent);
        break;
    case Value::Type::Boolean:
        out.append(static_cast<std::size_t>(indent), '\t');
        out += value.asBool() ? "<true />\n" : "<false />\n";
        break;
    case Value::Type::Map:
        writeDict(out, value.asValueMap(), indent);
        break;
    case Value::Type::Vector:
        out.append(static_cast<std::size_t>(indent), '\t');
        out += "<array>\n";
        for (const Value& item : value.asValueVector()) {
            writeValue(out, item, indent + 1);
        }
        out.append(static_cast<std::size_t>(indent), '\t');
        out += "</array>\n";
        break;
    case Value::Type::None:
        break;
    }
}

} // namespace

// Uses the first dict directly under the plist element; a plist holding only an array gives an
// empty map.
ValueMap readPlistString(const std::string& text) {
    Element root;
    if (!Reader(text).readDocument(root) || root.name != "plist") {
        return {};
    }
    for (const Element& child : root.children) {
        if (child.name == "dict") {
            return readDict(child, 0);
        }
    }
    return {};
}

ValueMap readPlistFile(const std::string& path) {
    return readPlistString(FileUtils::getInstance().getStringFromFile(path));
}

// The prolog has to stay within what skipMisc accepts: the document type ends at its first '>', so
// it can hold no internal subset.
std::string writePlistString(const ValueMap& map) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    writeDict(out, map, 1);
    return out + "</plist>\n";
}

// The text is complete before the write begins, and the outcome goes back to the caller unchanged.
WriteResult writePlistFile(const std::string& path, const ValueMap& map) {
    return FileUtils::writeFileAtomically(path, writePlistString(map));
}

} // namespace eng

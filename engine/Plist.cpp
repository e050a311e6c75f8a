/*
 * Converts between XML property lists and ValueMap, with a pugixml tree as the middle step in both
 * directions. Reading parses the text, then readDict and readArray call readElement for each
 * value, which calls them again for nested containers. Writing mirrors this with writeDict and
 * writeValue, then saves the tree as text. A null Value is the shared sign for "nothing usable":
 * the readers return it for what they cannot read, and neither direction stores it.
 */
#include "engine/Plist.h"

#include "engine/FileUtils.h"

#include <cstring>
#include <pugixml.hpp>
#include <sstream>
#include <string_view>

namespace eng {

namespace {

constexpr const char* kDocType = "plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                 "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"";

// A hand-damaged file could nest thousands of levels; stop long before the stack does.
constexpr int kMaxDepth = 64;

Value readElement(const pugi::xml_node& node, int depth);

// Steps over comments and stray text between a key and its value; gives a null node when no
// element follows.
pugi::xml_node nextElement(pugi::xml_node node) {
    do {
        node = node.next_sibling();
    } while (node && node.type() != pugi::node_element);
    return node;
}

ValueMap readDict(const pugi::xml_node& dict, int depth) {
    ValueMap map;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node valueNode = nextElement(key);
        // A key followed directly by another key has no value and is skipped without taking its
        // neighbour's. In <key>a</key><key>b</key><integer>1</integer>, a is left out and b
        // becomes 1.
        if (!valueNode || std::strcmp(valueNode.name(), "key") == 0) {
            continue;
        }
        Value value = readElement(valueNode, depth + 1);
        if (!value.isNull()) {
            // emplace does not overwrite, so of two equal keys the first with a readable value
            // wins.
            map.emplace(key.child_value(), std::move(value));
        }
    }
    return map;
}

ValueVector readArray(const pugi::xml_node& array, int depth) {
    ValueVector values;
    for (pugi::xml_node item = array.first_child(); item; item = item.next_sibling()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        Value value = readElement(item, depth + 1);
        // A dropped item leaves no gap: the items after it move down one index.
        if (!value.isNull()) {
            values.push_back(std::move(value));
        }
    }
    return values;
}

Value readElement(const pugi::xml_node& node, int depth) {
    // Both containers recurse through here, so this one test bounds the whole descent. The top
    // dictionary is depth 0; an element at depth 64 is still read, one at 65 comes back null.
    if (node.type() != pugi::node_element || depth > kMaxDepth) {
        return {};
    }
    std::string_view name = node.name();
    if (name == "integer") {
        // The inner Value holds the element's text, and its conversion supplies the number for the
        // outer one.
        return Value(Value(node.child_value()).asInt());
    }
    if (name == "real") {
        return Value(Value(node.child_value()).asDouble());
    }
    if (name == "string") {
        return Value(std::string(node.child_value()));
    }
    if (name == "true" || name == "false") {
        return Value(name == "true");
    }
    if (name == "dict") {
        return Value(readDict(node, depth));
    }
    if (name == "array") {
        return Value(readArray(node, depth));
    }
    // Other tags, such as <date> or <data>, give a null Value, which the callers leave out.
    return {};
}

void writeValue(pugi::xml_node parent, const Value& value);

void writeDict(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, value] : map) {
        // Tested before the key is written, since a key without a value would break the key and
        // value pairing of the file.
        if (value.isNull()) {
            continue;
        }
        dict.append_child("key").text().set(key.c_str());
        writeValue(dict, value);
    }
}

void writeValue(pugi::xml_node parent, const Value& value) {
    switch (value.getType()) {
    case Value::Type::Integer:
        parent.append_child("integer").text().set(value.asString().c_str());
        break;
    case Value::Type::Real:
        parent.append_child("real").text().set(value.asString().c_str());
        break;
    case Value::Type::String:
        parent.append_child("string").text().set(value.asString().c_str());
        break;
    case Value::Type::Boolean:
        parent.append_child(value.asBool() ? "true" : "false");
        break;
    case Value::Type::Map:
        writeDict(parent, value.asValueMap());
        break;
    case Value::Type::Vector: {
        pugi::xml_node array = parent.append_child("array");
        for (const Value& item : value.asValueVector()) {
            writeValue(array, item);
        }
        break;
    }
    // Writes nothing, so a null item inside an array makes the written array shorter.
    case Value::Type::None:
        break;
    }
}

} // namespace

ValueMap readPlistString(const std::string& text) {
    pugi::xml_document document;
    // Strings come back byte for byte: whitespace-only text is kept and line ends are not
    // normalised (the writer leaves '\r' unescaped). The encoding is fixed because the writer
    // always produces UTF-8 and a damaged declaration must not re-decode the text.
    constexpr unsigned kOptions =
        (pugi::parse_default | pugi::parse_ws_pcdata_single) & ~pugi::parse_eol;
    pugi::xml_parse_result parsed =
        document.load_buffer(text.data(), text.size(), kOptions, pugi::encoding_utf8);
    // pugixml keeps the part of the tree it built before an error; that part is discarded here, so
    // a damaged file never yields half its entries. Empty text counts as an error as well.
    if (!parsed) {
        return {};
    }
    // Looking up a child of a null node gives a null node, so a missing <plist> needs no test of
    // its own.
    pugi::xml_node dict = document.child("plist").child("dict");
    return dict ? readDict(dict, 0) : ValueMap();
}

ValueMap readPlistFile(const std::string& path) {
    return readPlistString(FileUtils::getInstance().getStringFromFile(path));
}

std::string writePlistString(const ValueMap& map) {
    pugi::xml_document document;
    // With a declaration node in the tree, save does not add a default one of its own.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
    document.append_child(pugi::node_doctype).set_value(kDocType);
    pugi::xml_node plist = document.append_child("plist");
    plist.append_attribute("version").set_value("1.0");
    writeDict(plist, map);

    std::ostringstream out;
    document.save(out, "\t", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

WriteResult writePlistFile(const std::string& path, const ValueMap& map) {
    return FileUtils::writeFileAtomically(path, writePlistString(map));
}

} // namespace eng

/*
 * Appends text as a quoted JSON string, escaping quotes, backslashes and control characters and
 * copying other bytes unchanged.
 */
#include "engine/JsonEscape.h"

namespace eng {

namespace {

void appendControlEscape(std::string& out, unsigned char c) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    switch (c) {
    case '\n':
        out += "\\n";
        return;
    case '\t':
        out += "\\t";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    default:
        out += "\\u00";
        out += kHexDigits[c >> 4];
        out += kHexDigits[c & 0xF];
        return;
    }
}

} // namespace

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char ch : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up would be negative and pass for control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            appendControlEscape(out, c);
        } else {
            out += ch;
        }
    }
    out += '"';
}

} // namespace eng

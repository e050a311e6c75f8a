// XML character data for the property-list texts written by hand: the browser build's plist
// writer and the asset packer's sprite-sheet index. Header-only, so the packer uses it
// without linking the engine.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// `text` with '&', '<' and '>' as the named references; every other byte, UTF-8 sequences
// included, unchanged. Fit for element content, not for attribute values.
inline std::string escapeXmlText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += ch;
        }
    }
    return out;
}

} // namespace eng

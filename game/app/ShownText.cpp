/*
 * Escapes and shortens text for display; a tab, byte 0x09, becomes \x09.
 */
#include "app/ShownText.h"

std::string shownText(std::string_view text, std::size_t maxBytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string shown;
    // The limit counts input bytes, so the result can reach four times `maxBytes`, plus the dots.
    for (const char c : text.substr(0, maxBytes)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 0xf];
        }
    }
    return text.size() > maxBytes ? shown + "..." : shown;
}

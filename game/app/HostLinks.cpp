/*
 * Reads the promotion link out of a "moreGame" message and judges whether a link may be opened.
 * moreGameLink matches the message's fixed start and end and undoes the escapes between them; it
 * does not judge the link. linkProblem does that, from the bytes to the scheme to the host and
 * port, and returns the reason for a refusal or an empty text.
 */
#include "app/HostLinks.h"

#include "engine/HttpsUrl.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr std::string_view kHttpsScheme = "https://";
constexpr std::string_view kMoreGameStart = R"({"name": "moreGame", "params": {"IdMoreGame": ")";
constexpr std::string_view kMoreGameEnd = R"("}})";

// Undoes the bridge's string escapes (see JsonEscape.h); \u is only ever written for ASCII.
std::optional<std::string> unescapeJson(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A bare quote would end the JSON string early, so the text is more than one value.
        if (c == '"') {
            return std::nullopt;
        }
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i >= text.size()) {
            return std::nullopt;
        }
        // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the
        // second is the line break.
        const std::string_view simple = "\"\\/bfnrt";
        const std::string_view meant = "\"\\/\b\f\n\r\t";
        if (const std::size_t at = simple.find(text[i]); at != std::string_view::npos) {
            out += meant[at];
            continue;
        }
        unsigned code = 0;
        const char* digits = text.data() + i + 1;
        if (text[i] != 'u' || i + 4 >= text.size() ||
            std::from_chars(digits, digits + 4, code, 16).ptr != digits + 4 || code >= 0x80) {
            return std::nullopt;
        }
        out += static_cast<char>(code);
        // Stops on the last digit; the loop's own step moves past it.
        i += 4;
    }
    return out;
}

bool isHostLabel(std::string_view label) {
    return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
           std::all_of(label.begin(), label.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-';
           });
}

// A host name or IPv4 address of letters, digits, hyphens and dots, then an optional port.
bool isHostAndPort(std::string_view authority) {
    // Splits at the first colon, so a second one lands in the port and fails there, as in
    // "a.b:80:1".
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        unsigned number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (port.empty() || port.size() > 5 || error != std::errc() ||
            end != port.data() + port.size() || number == 0 || number > 65535) {
            return false;
        }
        authority = authority.substr(0, colon);
    }
    if (authority.empty() || authority.size() > 253) {
        return false;
    }
    // Checks label by label. In "a..b" or "a." one label is empty, so both are refused.
    for (std::size_t start = 0;;) {
        const std::size_t dot = authority.find('.', start);
        if (!isHostLabel(authority.substr(start, dot - start))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

} // namespace

// Neither a command line nor a person reading the address bar may misread a link opened.
std::string linkProblem(const std::string& link) {
    const bool plain = std::all_of(link.begin(), link.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte < 0x7f;
    });
    if (!plain) {
        return "it holds a space, a control character or a byte outside plain ASCII";
    }
    if (!eng::isHttpsUrl(link)) {
        return "it is not an https:// address";
    }
    // substr throws on a text shorter than the scheme, so the https check must come first.
    const std::string_view rest = std::string_view(link).substr(kHttpsScheme.size());
    if (!isHostAndPort(rest.substr(0, rest.find_first_of("/?#")))) {
        return "it names no valid host (letters, digits, hyphens and dots, then an optional "
               "port)";
    }
    return {};
}

std::optional<std::string> moreGameLink(const std::string& json) {
    const std::string_view text = json;
    // Start and end can share their quote, so both may match a text one character too short; the
    // length test keeps the subtraction below from wrapping. An empty link is returned as an empty
    // string, not as nullopt.
    if (!text.starts_with(kMoreGameStart) || !text.ends_with(kMoreGameEnd) ||
        text.size() < kMoreGameStart.size() + kMoreGameEnd.size()) {
        return std::nullopt;
    }
    return unescapeJson(text.substr(kMoreGameStart.size(),
                                    text.size() - kMoreGameStart.size() - kMoreGameEnd.size()));
}

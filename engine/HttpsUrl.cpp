#include "engine/HttpsUrl.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace eng {

namespace {

constexpr std::string_view kHttpsScheme = "https://";

} // namespace

bool isHttpsUrl(const std::string& url) {
    // Also guarantees that std::equal has enough characters to read from url.
    if (url.size() <= kHttpsScheme.size()) {
        return false;
    }
    return std::equal(kHttpsScheme.begin(), kHttpsScheme.end(), url.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

} // namespace eng

#include "engine/sdl/ScreenshotFiles.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <string_view>

namespace eng {

namespace {

constexpr std::string_view kPrefix = "screenshot-";
constexpr std::string_view kSuffix = ".png";

// The n of "screenshot-<n>.png"; 0 for any other name.
long numberOf(std::string_view name) {
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix)) {
        return 0;
    }
    const std::string_view digits =
        name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    long number = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return ec == std::errc() && end == digits.data() + digits.size() && number > 0 ? number : 0;
}

} // namespace

std::string nextScreenshotPath(const std::string& dir) {
    long highest = 0;
    std::error_code error;
    // Counting up past the highest, not filling gaps, keeps the files in the order taken.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        highest = std::max(highest, numberOf(entry.path().filename().string()));
    }
    return dir + std::string(kPrefix) + std::to_string(highest + 1) + std::string(kSuffix);
}

} // namespace eng

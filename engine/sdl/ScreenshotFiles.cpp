#include "engine/sdl/ScreenshotFiles.h"

#include "engine/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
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

// An SDL stream that appends whatever is written to it to a string, for the encoder.
size_t appendToString(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* bytes = static_cast<std::string*>(stream->hidden.unknown.data1);
    bytes->append(static_cast<const char*>(data), size * count);
    return count;
}

int closeStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

// The PNG of picture, or "" when it cannot be encoded.
std::string encodePng(SDL_Surface* picture) {
    std::string bytes;
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return {};
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = appendToString;
    stream->close = closeStream;
    stream->hidden.unknown.data1 = &bytes;
    if (IMG_SavePNG_RW(picture, stream, 1) != 0) {
        return {};
    }
    return bytes;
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

bool writePngFile(SDL_Surface* picture, const std::string& path) {
    const std::string png = encodePng(picture);
    if (png.empty()) {
        SDL_Log("Cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    if (const WriteResult written = FileUtils::writeFileAtomically(path, png); !written) {
        SDL_Log("Cannot save %s: %s", path.c_str(), written.error.message().c_str());
        return false;
    }
    return true;
}

} // namespace eng

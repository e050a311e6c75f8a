/*
 * Stores the window's settings as four integers in a property list and accepts them back only when
 * type and range hold.
 */
#include "engine/sdl/WindowSettings.h"

#include "engine/FileUtils.h"
#include "engine/Plist.h"

namespace eng {

namespace {
std::optional<int> integer(const ValueMap& map, const char* key) {
    const auto found = map.find(key);
    // A value of another type counts as absent, so a width stored as text gives nothing.
    if (found == map.end() || found->second.getType() != Value::Type::Integer) {
        return std::nullopt;
    }
    return found->second.asInt();
}

bool inRange(std::optional<int> side) {
    return side && *side >= kWindowSideMin && *side <= kWindowSideMax;
}
} // namespace

std::string windowSettingsPath() {
    return FileUtils::getInstance().getWritablePath() + "window.plist";
}

std::optional<WindowSettings> readWindowSettings(const std::string& path) {
    const ValueMap map = readPlistFile(path);
    const std::optional<int> width = integer(map, "width");
    const std::optional<int> height = integer(map, "height");
    // One bad side rejects the whole file, flags included: 119 by 600 gives nothing, 120 by 600 is
    // kept.
    if (!inRange(width) || !inRange(height)) {
        return std::nullopt;
    }
    // inRange refuses an empty optional, so both dereferences hold. Only exactly 1 sets a flag; 2
    // reads as false.
    return WindowSettings{*width, *height, integer(map, "full_screen").value_or(0) == 1,
                          integer(map, "keep_proportions").value_or(0) == 1};
}

bool writeWindowSettings(const std::string& path, const WindowSettings& settings) {
    return static_cast<bool>(
        writePlistFile(path, {{"width", settings.width},
                              {"height", settings.height},
                              {"full_screen", settings.fullScreen ? 1 : 0},
                              {"keep_proportions", settings.keepProportions ? 1 : 0}}));
}

} // namespace eng

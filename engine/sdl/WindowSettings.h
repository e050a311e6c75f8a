// Implements no engine interface: the window's size and fit across runs, a desktop extra.
// Lacks: nothing; the browser's canvas takes the page's size.
//
// WindowSettings: the window's size, full-screen state and fit, kept between runs in
// "window.plist" in the writable directory, beside the saved game and apart from the game's
// stored settings. runWindowed reads them once the window is open and writes them when the
// game closes.
#pragma once

#include <optional>
#include <string>

namespace eng {

struct WindowSettings {
    // The windowed size in window coordinates (what the window returns to when it leaves
    // full screen).
    int width = 0;
    int height = 0;
    bool fullScreen = false;
    // The picture keeps the design's proportions between bars instead of filling the window.
    bool keepProportions = false;

    bool operator==(const WindowSettings&) const = default;
};

// Sizes outside this range are not kept: a window that small or large is a broken file.
constexpr int kWindowSideMin = 120;
constexpr int kWindowSideMax = 16384;

// "<writable directory>window.plist".
std::string windowSettingsPath();
// Nothing when the file is missing, unreadable or holds a size out of range.
std::optional<WindowSettings> readWindowSettings(const std::string& path);
// Integers "width", "height", "full_screen" and "keep_proportions" (0 or 1); false when it
// cannot be written. A file without "full_screen" or "keep_proportions" reads them as 0.
bool writeWindowSettings(const std::string& path, const WindowSettings& settings);

} // namespace eng

// ScreenshotFiles: where the window's F12 screenshots go. Each one is a new file in the
// writable directory, so the earlier ones are kept. Used by SdlHost.
#pragma once

#include <string>

namespace eng {

// `dir` + "screenshot-<n>.png", n one more than the highest number already used by a
// "screenshot-<n>.png" in `dir` (1 when there is none, or `dir` cannot be read). `dir` ends
// in '/', as FileUtils::getWritablePath() gives it.
std::string nextScreenshotPath(const std::string& dir);

} // namespace eng

// Implements no engine interface: a desktop extra behind F12 and the driver's `screenshot`.
// Lacks: nothing; the browser backend takes no screenshots.
//
// ScreenshotFiles: the files screenshots become. Where the window's F12 screenshots go (each
// one a new file in the writable directory, so the earlier ones are kept) and how a picture
// is put in a file whole. Used by SdlHost (F12) and SdlRenderBackend (every screenshot, the
// headless driver's `screenshot` included).
#pragma once

#include <string>

struct SDL_Surface;

namespace eng {

// `dir` + "screenshot-<n>.png", n one more than the highest number already used by a
// "screenshot-<n>.png" in `dir` (1 when there is none, or `dir` cannot be read). `dir` ends
// in '/', as FileUtils::getWritablePath() gives it.
std::string nextScreenshotPath(const std::string& dir);

// Encodes picture as PNG in memory and puts it at path through
// FileUtils::writeFileAtomically, so that a picture that cannot be written completely (no
// room, a missing or read-only directory, a device at path) leaves no file, or the earlier
// one, behind. False then, with the reason on the log.
bool writePngFile(SDL_Surface* picture, const std::string& path);

} // namespace eng

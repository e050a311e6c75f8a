// Implements no engine interface: the window's icon, a desktop extra.
// Lacks: nothing; the browser's page has its own icon.
//
// WindowIcon: the picture a window shows as its icon, read from the asset package. Used by
// SdlWindow when it opens with a WindowLook that names an icon.
#pragma once

#include "engine/sdl/SdlHandles.h"

#include <string>

namespace eng {

// `file` as the game names its pictures (relative to the asset package, or absolute). Null,
// with the file and the reason on SDL's log, when it is missing or does not decode: the
// window then goes without, as nothing else depends on it.
SurfacePtr loadWindowIcon(const std::string& file);

} // namespace eng

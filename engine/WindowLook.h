// WindowLook: what a desktop window shows of the game around its drawing: the title bar's
// text, the window's icon and the colour of the bars beside a picture that keeps its
// proportions. The game hands it to the desktop host (runWindowed), which gives it to the
// windows it makes; the drawing surface's own name stays what the game asked for. Hosts
// without a window of their own (the browser, a phone, the headless game) have no use for it.
#pragma once

#include "engine/Geometry.h"

#include <string>

namespace eng {

struct WindowLook {
    // Empty: the title bar shows the drawing surface's name.
    std::string title;
    // A picture of the asset package (PNG or JPEG), as the game names its files; empty: the
    // window has the system's default icon.
    std::string iconFile;
    Color4B barColor = {0, 0, 0, 255};
};

} // namespace eng

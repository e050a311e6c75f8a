// Implements no engine interface: the line breaking that SdlTextMeasurer and SdlTextCache share.
// Lacks: nothing.
//
// SdlTextLayout: how a piece of text breaks into lines for a font, shared by the text
// measurer and the text renderer so a label's measured box and its drawn pixels agree.
// Lines end at every '\n'; with a wrap width, a line also breaks between words before it
// would grow wider than the wrap width (a single word wider than that keeps its own line).
#pragma once

#include "engine/sdl/SdlHandles.h"

#include <string>
#include <vector>

namespace eng {

struct SdlTextLayout {
    std::vector<std::string> lines;
    std::vector<int> lineWidths; // pixels, one per line
    int width = 0;               // pixels: the widest line
    int height = 0;              // pixels: lines × the font's line skip
    int lineSkip = 0;            // pixels
};

// `wrapWidth` in pixels; 0 or less for no wrapping.
SdlTextLayout layOutText(TTF_Font* font, const std::string& text, int wrapWidth);

} // namespace eng

// Implements eng::TextMeasurer.
// Lacks: nothing.
//
// SdlTextMeasurer: the TextMeasurer of the window and of the headless game, measuring text
// with SDL_ttf exactly as the SDL renderer lays it out (see SdlTextLayout). Needs no
// window. Install it with Label::setTextMeasurer before labels are made.
#pragma once

#include "engine/RenderBackend.h"
#include "engine/sdl/SdlFontCache.h"

#include <memory>

namespace eng {

class SdlTextMeasurer final : public TextMeasurer {
public:
    explicit SdlTextMeasurer(std::shared_ptr<SdlFontCache> fonts = SdlFontCache::shared());

    // Width of the widest line and height of all lines, in points.
    Size measure(const TextStyle& style, const std::string& text) override;

private:
    std::shared_ptr<SdlFontCache> mFonts;
};

} // namespace eng

/*
 * Measures text by laying it out in pixels and scaling the block's size back to points.
 */
#include "engine/sdl/SdlTextMeasurer.h"

#include "engine/sdl/SdlTextLayout.h"

#include <cassert>

namespace eng {

SdlTextMeasurer::SdlTextMeasurer(std::shared_ptr<SdlFontCache> fonts) : mFonts(std::move(fonts)) {
    assert(mFonts && "SdlTextMeasurer needs a font cache (the default is SdlFontCache::shared())");
}

Size SdlTextMeasurer::measure(const TextStyle& style, const std::string& text) {
    TTF_Font* font = mFonts->font(style.fontFile, style.fontSize);
    if (!font) {
        return {};
    }
    // Must be converted just as SdlTextCache::render does it, or lines could break differently
    // when drawn.
    const int wrapPixels = static_cast<int>(style.wrapWidth * kTextPixelsPerPoint);
    // Empty text comes out 0 wide but one line high.
    const SdlTextLayout layout = layOutText(font, text, wrapPixels);
    constexpr auto kScale = static_cast<float>(kTextPixelsPerPoint);
    return {static_cast<float>(layout.width) / kScale, static_cast<float>(layout.height) / kScale};
}

} // namespace eng

// Implements no engine interface: the fonts behind SdlTextMeasurer and SdlTextCache.
// Lacks: nothing.
//
// SdlFontCache: the TrueType fonts of the desktop backend, opened once per (file, pixel
// size) and shared by the text measurer and every renderer, so measured and drawn text
// always come from the same font. Needs SDL_ttf only, never SDL video, so the headless
// game can measure text too.
//
// Text is laid out at kTextPixelsPerPoint pixels per design point: the design area is
// drawn at that density on a big screen, and measurements are divided back into points.
#pragma once

#include "engine/sdl/SdlHandles.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace eng {

inline constexpr int kTextPixelsPerPoint = 2;

class SdlFontCache {
public:
    // The cache every current user shares; a fresh one once the last user has let go.
    static std::shared_ptr<SdlFontCache> shared();

    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // The font `fontFile` (a full path) at `fontSize` points, opened at fontSize *
    // kTextPixelsPerPoint pixels; null when it cannot be opened. Owned by the cache.
    TTF_Font* font(const std::string& fontFile, float fontSize);

private:
    bool mReady = false;
    std::map<std::pair<std::string, int>, FontPtr> mFonts;
};

} // namespace eng

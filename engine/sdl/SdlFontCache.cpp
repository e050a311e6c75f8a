#include "engine/sdl/SdlFontCache.h"

#include <cmath>

namespace eng {

std::shared_ptr<SdlFontCache> SdlFontCache::shared() {
    static std::weak_ptr<SdlFontCache> current;
    std::shared_ptr<SdlFontCache> cache = current.lock();
    if (!cache) {
        cache = std::make_shared<SdlFontCache>();
        current = cache;
    }
    return cache;
}

// TTF_Init and TTF_Quit count their calls, so every cache may pair its own.
SdlFontCache::SdlFontCache() : mReady(TTF_Init() == 0) {
    if (!mReady) {
        SDL_Log("Text is off: SDL_ttf did not start (%s)", TTF_GetError());
    }
}

SdlFontCache::~SdlFontCache() {
    mFonts.clear();
    if (mReady) {
        TTF_Quit();
    }
}

TTF_Font* SdlFontCache::font(const std::string& fontFile, float fontSize) {
    if (!mReady || fontFile.empty()) {
        return nullptr;
    }
    const int pixels = std::max(1, static_cast<int>(std::lround(fontSize * kTextPixelsPerPoint)));
    auto [it, inserted] = mFonts.try_emplace({fontFile, pixels});
    if (inserted) {
        // A font that fails stays in the map as null, so it is reported once, not per label.
        it->second.reset(TTF_OpenFont(fontFile.c_str(), pixels));
        if (!it->second) {
            SDL_Log("Cannot open font %s: %s", fontFile.c_str(), TTF_GetError());
        }
    }
    return it->second.get();
}

} // namespace eng

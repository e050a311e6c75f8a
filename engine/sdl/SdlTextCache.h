// Implements no engine interface: the texture side of SdlRenderBackend::drawText.
// Lacks: nothing.
//
// SdlTextCache: rendered text as GPU textures, white on transparent at kTextPixelsPerPoint
// pixels per point and laid out as SdlTextLayout says (each line placed left, centred or
// right within the widest one), so a vertex colour can tint it. An outline picture is the
// same text drawn `outlinePixels` bolder, white too, and that much larger on every side
// (the text's own picture sits at (outlinePixels, outlinePixels) inside it). Keeps the most
// recently drawn pieces (up to a bound) by style and text. Owned by SdlRenderBackend; must not
// outlive its renderer.
#pragma once

#include "engine/RenderBackend.h"
#include "engine/sdl/SdlFontCache.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace eng {

class SdlTextCache {
public:
    static constexpr std::size_t kCapacity = 256;

    SdlTextCache(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts);

    // Null for a font that cannot be opened or text without a visible pixel. `outlinePixels`
    // 0 gives the text itself, more its outline picture.
    TexturePtr textureFor(const TextStyle& style, const std::string& text, int outlinePixels = 0);

private:
    using Key = std::tuple<std::string, float, float, int, int, std::string>;
    struct Entry {
        TexturePtr texture;
        std::list<Key>::iterator age;
    };
    TexturePtr render(const TextStyle& style, const std::string& text, int outlinePixels) const;
    void evictOldest();

    SDL_Renderer* mRenderer;
    std::shared_ptr<SdlFontCache> mFonts;
    std::map<Key, Entry> mEntries;
    std::list<Key> mAges; // most recently used first
};

} // namespace eng

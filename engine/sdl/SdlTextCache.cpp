/*
 * Turns styled text into textures and remembers them. A hit moves to the front of the age list; a
 * miss lays the text out, draws its lines one by one into a memory surface and uploads that. Map
 * and list hold the same keys, and each map entry keeps an iterator to its list node, so the two
 * must change together.
 */
#include "engine/sdl/SdlTextCache.h"

#include "engine/sdl/SdlTextLayout.h"

#include <cassert>

namespace eng {

namespace {

// The left edge of a line inside the widest one: with a box of 100 pixels and a line of 40,
// centred gives 30, right 60 and left 0.
int lineX(TextHAlignment alignment, int boxWidth, int lineWidth) {
    switch (alignment) {
    case TextHAlignment::Center:
        return (boxWidth - lineWidth) / 2;
    case TextHAlignment::Right:
        return boxWidth - lineWidth;
    case TextHAlignment::Left:
        break;
    }
    return 0;
}

} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::shared_ptr<SdlFontCache> fonts)
    : mRenderer(renderer), mFonts(std::move(fonts)) {
    assert(mFonts && "SdlTextCache needs a font cache (SdlFontCache::shared())");
}

TexturePtr SdlTextCache::textureFor(const TextStyle& style, const std::string& text,
                                    int outlinePixels) {
    Key key{style.fontFile,  style.fontSize,
            style.wrapWidth, static_cast<int>(style.alignment),
            outlinePixels,   text};
    if (auto it = mEntries.find(key); it != mEntries.end()) {
        // Splicing moves the list node without copying the key, and the iterator kept in the entry
        // stays valid.
        mAges.splice(mAges.begin(), mAges, it->second.age);
        return it->second.texture;
    }
    if (mEntries.size() >= kCapacity) {
        evictOldest();
    }
    TexturePtr texture = render(style, text, outlinePixels);
    // A null result is stored too, so text that gave no picture is not tried again until it is
    // evicted. The list takes its copy of the key before the map moves it away.
    mAges.push_front(key);
    mEntries.emplace(std::move(key), Entry{texture, mAges.begin()});
    return texture;
}

void SdlTextCache::evictOldest() {
    // The map entry goes first, because its key is read from the list node that pop_back destroys.
    mEntries.erase(mAges.back());
    mAges.pop_back();
}

TexturePtr SdlTextCache::render(const TextStyle& style, const std::string& text,
                                int outlinePixels) const {
    TTF_Font* font = mFonts->font(style.fontFile, style.fontSize);
    if (!font) {
        return nullptr;
    }
    const SdlTextLayout layout =
        layOutText(font, text, static_cast<int>(style.wrapWidth * kTextPixelsPerPoint));
    if (layout.width <= 0 || layout.height <= 0) {
        return nullptr;
    }
    SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, layout.width + 2 * outlinePixels,
                                                    layout.height + 2 * outlinePixels, 32,
                                                    SDL_PIXELFORMAT_ARGB8888));
    if (!block) {
        return nullptr;
    }
    SDL_FillRect(block.get(), nullptr, 0);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        if (layout.lines[i].empty()) {
            continue;
        }
        // The font is shared with the measurer, which must see it without an outline.
        TTF_SetFontOutline(font, outlinePixels);
        SurfacePtr line(
            TTF_RenderUTF8_Blended(font, layout.lines[i].c_str(), {255, 255, 255, 255}));
        TTF_SetFontOutline(font, 0);
        if (!line) {
            continue;
        }
        // Copy the glyphs' alpha as it is: blending onto the clear block would darken edges.
        SDL_SetSurfaceBlendMode(line.get(), SDL_BLENDMODE_NONE);
        SDL_Rect place{lineX(style.alignment, layout.width, layout.lineWidths[i]),
                       static_cast<int>(i) * layout.lineSkip, line->w, line->h};
        SDL_BlitSurface(line.get(), nullptr, block.get(), &place);
    }
    TexturePtr texture = makeTexturePtr(SDL_CreateTextureFromSurface(mRenderer, block.get()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    }
    return texture;
}

} // namespace eng

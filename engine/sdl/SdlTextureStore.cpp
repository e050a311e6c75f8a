/*
 * Decodes pictures and uploads them as textures, with two look-ups in front of that work. The
 * first goes by a texture's serial; when it misses, or the entry came from other bytes, lookUp
 * finds or makes the entry by key and records the serial. Entries hold the pictures and the serial
 * index only points at them.
 */
#include "engine/sdl/SdlTextureStore.h"

#include <SDL_image.h>

namespace eng {

namespace {

const unsigned char* sourceOf(const Texture2D& texture) {
    return texture.isFromData() ? texture.getData().data() : nullptr;
}

// Whether every pixel of `surface` is fully opaque whatever its colour values, judged from
// its format alone (so no pixel is read).
bool hasNoTransparency(SDL_Surface* surface) {
    if (surface->format->Amask != 0 || SDL_HasColorKey(surface)) {
        return false;
    }
    const SDL_Palette* palette = surface->format->palette;
    if (palette) {
        // A palette can carry transparency without an alpha mask, so a single colour below full
        // alpha makes the picture count as not opaque.
        for (int i = 0; i < palette->ncolors; ++i) {
            if (palette->colors[i].a != SDL_ALPHA_OPAQUE) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : mRenderer(renderer) {}

const SdlPicture& SdlTextureStore::pictureFor(const Texture2D& texture) {
    const auto known = mBySerial.find(texture.getSerial());
    if (known != mBySerial.end() && known->second->source == sourceOf(texture)) {
        return known->second->picture;
    }
    return lookUp(texture);
}

const SdlPicture& SdlTextureStore::lookUp(const Texture2D& texture) {
    const unsigned char* source = sourceOf(texture);
    auto [it, inserted] = mEntries.try_emplace(texture.getKey());
    if (inserted || it->second.source != source) {
        // Overwriting in place keeps the entry's address, so pointers under other serials stay
        // valid, and the source check in pictureFor tells whether their bytes still match. A
        // failed decode is stored as well, so it is not repeated on each draw.
        it->second = {decode(texture), source};
    }
    mBySerial[texture.getSerial()] = &it->second;
    return it->second.picture;
}

void SdlTextureStore::releaseUnused() {
    // The serial index points into the entries; drawing fills it again.
    mBySerial.clear();
    std::erase_if(mEntries, [](const auto& keyAndEntry) {
        const auto& [key, entry] = keyAndEntry;
        const Texture2D* cached = TextureCache::getInstance().getTextureForKey(key);
        // One reference is the cache's own, so a count of 1 means nothing else holds the texture.
        if (!cached || cached->getReferenceCount() <= 1) {
            return true;
        }
        return sourceOf(*cached) != entry.source;
    });
}

SdlPicture SdlTextureStore::decode(const Texture2D& texture) const {
    SurfacePtr surface;
    if (texture.isFromData()) {
        const std::vector<unsigned char>& bytes = texture.getData();
        // The stream reads the bytes where they lie, and the final 1 makes SDL_image close it, on
        // failure too.
        surface.reset(
            IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    } else {
        surface.reset(IMG_Load(texture.getKey().c_str()));
    }
    if (!surface) {
        SDL_Log("Cannot decode picture %s: %s", texture.getKey().c_str(), IMG_GetError());
        return {};
    }
    TexturePtr result = makeTexturePtr(SDL_CreateTextureFromSurface(mRenderer, surface.get()));
    if (!result) {
        SDL_Log("Cannot upload picture %s: %s", texture.getKey().c_str(), SDL_GetError());
        return {};
    }
    const bool opaque = hasNoTransparency(surface.get());
    SDL_SetTextureBlendMode(result.get(), opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(result.get(), SDL_ScaleModeLinear);
    return {result, surface->w, surface->h, opaque};
}

} // namespace eng

/*
 * Turns pictures into SDL textures and caches them by key. textureFor calls decode only for a new
 * key or a changed byte address; file pictures carry a null source, so a cached one is not
 * reloaded.
 */
#include "engine/sdl/SdlTextureStore.h"

#include <SDL_image.h>

namespace eng {

SdlTextureStore::SdlTextureStore(SDL_Renderer* renderer) : mRenderer(renderer) {}

TexturePtr SdlTextureStore::textureFor(const Texture2D& texture) {
    const unsigned char* source = texture.isFromData() ? texture.getData().data() : nullptr;
    auto [it, inserted] = mEntries.try_emplace(texture.getKey());
    if (inserted || it->second.source != source) {
        // A failed decode is stored as a null texture, so later calls with the same source neither
        // decode nor log again.
        it->second = {decode(texture), source};
    }
    return it->second.texture;
}

TexturePtr SdlTextureStore::decode(const Texture2D& texture) const {
    SurfacePtr surface;
    if (texture.isFromData()) {
        const std::vector<unsigned char>& bytes = texture.getData();
        // The final 1 makes SDL_image close the stream, even when loading fails.
        surface.reset(
            IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1));
    } else {
        surface.reset(IMG_Load(texture.getKey().c_str()));
    }
    if (!surface) {
        SDL_Log("Cannot decode picture %s: %s", texture.getKey().c_str(), IMG_GetError());
        return nullptr;
    }
    TexturePtr result = makeTexturePtr(SDL_CreateTextureFromSurface(mRenderer, surface.get()));
    if (!result) {
        SDL_Log("Cannot upload picture %s: %s", texture.getKey().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(result.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(result.get(), SDL_ScaleModeLinear);
    return result;
}

} // namespace eng

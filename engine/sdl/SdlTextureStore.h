// Implements no engine interface: the texture side of SdlRenderBackend::drawTexture.
// Lacks: nothing.
//
// SdlTextureStore: the GPU textures of the pictures the engine draws, decoded with
// SDL_image on first use (a file texture from its path, a data texture from its bytes) and
// kept by texture key for the renderer's lifetime. A picture that cannot be decoded is
// reported once and then draws nothing. Owned by SdlRenderBackend; must not outlive its
// renderer.
#pragma once

#include "engine/Texture2D.h"
#include "engine/sdl/SdlHandles.h"

#include <map>
#include <string>

namespace eng {

class SdlTextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer);

    // Null when the picture cannot be decoded.
    TexturePtr textureFor(const Texture2D& texture);

private:
    struct Entry {
        TexturePtr texture;
        // The bytes a data texture was decoded from: a new picture under an old key is
        // decoded again.
        const unsigned char* source = nullptr;
    };
    TexturePtr decode(const Texture2D& texture) const;

    SDL_Renderer* mRenderer;
    std::map<std::string, Entry> mEntries;
};

} // namespace eng

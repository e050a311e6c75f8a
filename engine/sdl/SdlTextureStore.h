// Implements no engine interface: the texture side of SdlRenderBackend::drawTexture.
// Lacks: nothing.
//
// SdlTextureStore: the GPU textures of the pictures the engine draws, decoded with
// SDL_image on first use (a file texture from its path, a data texture from its bytes) and
// kept by texture key, each with its size and whether it is opaque, until releaseUnused
// finds no node using the picture. The decoded pixels are freed as soon as the texture is
// made. A picture that cannot be decoded is reported once (until released) and then draws
// nothing. Owned by SdlRenderBackend; must not outlive its renderer.
#pragma once

#include "engine/Texture2D.h"
#include "engine/sdl/SdlHandles.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

namespace eng {

// A decoded picture. An opaque one (no alpha channel, no transparent colour: a JPEG, or a
// PNG saved without alpha) rests in SDL_BLENDMODE_NONE, any other in SDL_BLENDMODE_BLEND;
// both rest with white colour and alpha mods.
struct SdlPicture {
    TexturePtr texture; // null when the picture cannot be decoded
    int width = 0;      // pixels
    int height = 0;
    bool opaque = false;
};

class SdlTextureStore {
public:
    explicit SdlTextureStore(SDL_Renderer* renderer);

    // The picture of `texture`; the reference stays valid until the store is destroyed or
    // releaseUnused runs.
    const SdlPicture& pictureFor(const Texture2D& texture);
    // Lets go of every picture that nothing but the TextureCache holds any more (no sprite,
    // sprite frame or panel of a live scene), whose key the cache no longer knows, or whose
    // key now names other bytes; it is decoded again when next drawn. Call between frames,
    // after the autorelease pool is drained (a scene that left is gone by then).
    void releaseUnused();
    // Whether the picture under `key` is decoded now (or known not to decode).
    bool holds(const std::string& key) const { return mEntries.contains(key); }

private:
    struct Entry {
        SdlPicture picture;
        // The bytes a data texture was decoded from: a new picture under an old key is
        // decoded again.
        const unsigned char* source = nullptr;
    };
    const SdlPicture& lookUp(const Texture2D& texture);
    SdlPicture decode(const Texture2D& texture) const;

    SDL_Renderer* mRenderer;
    std::map<std::string, Entry> mEntries;
    // Each texture already drawn, by serial, to its entry: one integer look-up per draw.
    std::unordered_map<std::uint64_t, const Entry*> mBySerial;
};

} // namespace eng

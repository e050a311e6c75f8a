// Implements no engine interface: ownership of SDL objects for the rest of engine/sdl.
// Lacks: nothing.
//
// SdlHandles: owning smart pointers for the SDL objects the desktop backend keeps (windows,
// renderers, textures, surfaces, fonts, sound chunks, game controllers), so every one of them is
// freed exactly once and in member order. Used throughout engine/sdl.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <memory>

namespace eng {

struct SdlDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(SDL_GameController* pad) const { SDL_GameControllerClose(pad); }
};

using WindowPtr = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererPtr = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontPtr = std::unique_ptr<TTF_Font, SdlDeleter>;
using ChunkPtr = std::unique_ptr<Mix_Chunk, SdlDeleter>;
using GameControllerPtr = std::unique_ptr<SDL_GameController, SdlDeleter>;
// Shared, so a recorded frame keeps a texture alive after its cache has let it go.
using TexturePtr = std::shared_ptr<SDL_Texture>;

inline TexturePtr makeTexturePtr(SDL_Texture* texture) {
    return TexturePtr(texture, SdlDeleter{});
}

} // namespace eng

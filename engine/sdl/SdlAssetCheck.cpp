/*
 * Tries each asset with the media library itself and releases what it opened before answering.
 */
#include "engine/sdl/SdlAssetCheck.h"

#include "engine/sdl/SdlHandles.h"

namespace eng {

bool sdlFontOpens(const std::string& path) {
    if (TTF_Init() != 0) {
        return false;
    }
    bool usable = false;
    // The font lives only inside this if, so it is closed before TTF_Quit.
    if (const FontPtr font{TTF_OpenFont(path.c_str(), 24)}) {
        int width = 0;
        int height = 0;
        usable = TTF_SizeUTF8(font.get(), "Level 1 $650", &width, &height) == 0 && width > 0;
    }
    TTF_Quit();
    return usable;
}

bool sdlSoundDecodes(const std::string& path) {
    SDL_AudioSpec format{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &format, &samples, &length)) {
        return false;
    }
    SDL_FreeWAV(samples);
    // A file that loads but holds no samples counts as failed.
    return length > 0;
}

} // namespace eng

// Shared by the desktop backend's tests: a font to lay text out with (the game's own when
// the asset package is built, else a common system font), and SDL drivers that need no
// display or sound card.
#pragma once

#include <SDL.h>
#include <filesystem>
#include <string>

namespace test {

inline std::string findTestFont() {
    for (const char* candidate :
         {NR_TEST_ASSET_FONT, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    return {};
}

inline void useHeadlessSdlDrivers() {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace test

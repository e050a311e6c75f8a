// Implements no engine interface: the desktop's start-up checks of fonts and sounds.
// Lacks: nothing; the browser backend checks neither (its fonts load as web fonts, its sounds
// decode in the browser).
//
// SdlAssetCheck: the start-up checks of asset files that need the desktop's media libraries:
// that a font opens with SDL_ttf and sets a line of text, and that a sound decodes with the
// WAV loader SDL_mixer plays the game's sounds through. Neither needs a window or a sound
// device, so the headless game makes the same checks. Used by the executable and the
// start-up benchmark, through the game's asset check (game/app/AssetList.h).
#pragma once

#include <string>

namespace eng {

bool sdlFontOpens(const std::string& path);
bool sdlSoundDecodes(const std::string& path);

} // namespace eng

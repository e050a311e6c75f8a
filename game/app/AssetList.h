// AssetList: every file of the asset package the game loads, and the check the executable
// makes before it opens a window or runs a script, so a broken install stops at once with
// the file's name instead of showing empty pictures or silence later.
#pragma once

#include <functional>
#include <string>
#include <vector>

// The package's files, relative to its root, in the order of app/AssetNames.def: the sprite
// sheet, the pictures, the font, the sounds.
const std::vector<std::string>& requiredAssets();

// The 1x package's copies of the sprite sheet and the pictures ("1x/<name>"), which the
// desktop game draws with in a window near the design size; the browser build leaves them
// out.
const std::vector<std::string>& oneXAssets();

// The ten sound effects (asset::sound), in the order the game preloads them.
const std::vector<std::string>& soundEffects();

// The checks of a file's content that need the platform's media libraries, each given the
// file's full path (the desktop's are in engine/sdl/SdlAssetCheck.h).
struct MediaChecks {
    std::function<bool(const std::string& path)> fontOpens;
    std::function<bool(const std::string& path)> soundDecodes;
};

// What is wrong with the package under `root` (its directory, with or without a trailing
// '/'), for the message that stops the game; empty `file` when nothing is.
struct AssetProblem {
    std::string file;    // the first file of the two lists the game cannot use
    std::string problem; // empty: the file is missing or empty; else what is wrong inside it
};

// First, the first of requiredAssets() and then of oneXAssets() that is not a readable
// regular file of at least one byte. Then the first whose content the game cannot use: every
// picture must have a PNG or JPEG header (the pictures are looked at first); the sprite sheet's
// property list must decode, with every frame inside its texture's size; the font must open and set
// text; every sound must decode. Only pictures' headers are read, so a picture damaged after its
// header still passes; the whole check takes a few milliseconds.
AssetProblem firstBadAsset(const std::string& root, const MediaChecks& checks);

// The line that names the problem: "missing asset 'FILE' in ROOT", or "damaged asset 'FILE'
// in ROOT: PROBLEM".
std::string assetProblemMessage(const AssetProblem& bad, const std::string& root);

// AssetList: every file of the asset package the game loads, and the check the executable
// makes before it opens a window or runs a script, so a broken install stops at once with
// the file's name instead of showing empty pictures or silence later.
#pragma once

#include <string>
#include <vector>

// The package's files, relative to its root, in a fixed order: the sprite sheet, the
// pictures, the font, the sounds.
const std::vector<std::string>& requiredAssets();

// The ten sound effects, in the order the game preloads them.
const std::vector<std::string>& soundEffects();

// The first of requiredAssets() that is not a readable regular file of at least one byte
// under `root` (the package's directory, with or without a trailing '/'); empty when all
// are there.
std::string firstMissingAsset(const std::string& root);

// AssetNameCheck: whether a built asset package holds every asset the game names
// (game/app/AssetNames.def): each frame in the sprite sheet of every given folder, the sheet
// and the pictures in every given folder, the font, sounds and icon at its root. Used by
// the assetnames program, which the build runs once it has made the package, and by its
// test.
#pragma once

#include "app/AssetNames.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace assetnames {

// One name the package lacks.
struct Lack {
    std::string constant; // as asset::Entry::constant spells it
    std::string name;
    std::string where; // what lacks it: "the sprite sheet 1x/MainGame.plist", "the package"
};

// What `root` lacks of `names`. `sheetFolders` are the folders under `root` holding a copy
// of the sprite sheet and the pictures ("" for the root itself), each checked in turn; the
// fonts, sounds and icon are looked for at the root only. A file counts when it is a regular
// file of at least one byte; a sheet that does not read lacks every frame.
std::vector<Lack> lacksOf(std::span<const asset::Entry> names, const std::filesystem::path& root,
                          std::span<const std::string> sheetFolders);

// One line per lack, naming the constant first, then how to put it right.
std::string lackReport(std::span<const Lack> lacks, const std::filesystem::path& root);

} // namespace assetnames

// AssetNames: the one home of every asset name the game uses. Each line of AssetNames.def
// becomes a constant here: asset::sheet, asset::picture, asset::font and asset::sound name
// files of the package (relative to its root), asset::frame names frames of the sprite
// sheet, asset::icon the desktop window's icon. The game's code names assets only through
// these; AssetList makes the start-up check's lists from assetNames(), and the build checks
// the package it makes against the same list (tools/assetnames), so a name the package lacks
// fails the build with its constant's name.
#pragma once

#include <string>
#include <vector>

namespace asset {

// Numbered names, such as the frames of an animation: prefix + number + suffix for the
// numbers first to first + count - 1.
struct NameSeries {
    const char* prefix;
    int first;
    int count;
    const char* suffix;

    // The name of member `index`, 0 to count - 1 (asserted): the number first + index.
    std::string name(int index) const;
};

} // namespace asset

#define ASSET_NAME(kind, constant, name)                                                           \
    namespace asset::kind {                                                                        \
    inline constexpr const char* constant = name;                                                  \
    }
#define ASSET_SERIES(kind, constant, prefix, first, count, suffix)                                 \
    namespace asset::kind {                                                                        \
    inline constexpr NameSeries constant = {prefix, first, count, suffix};                         \
    }
#include "app/AssetNames.def"
#undef ASSET_NAME
#undef ASSET_SERIES

namespace asset {

enum class Kind { sheet, picture, font, sound, frame, icon };

// One name of the list, a series' members each on their own.
struct Entry {
    Kind kind;
    std::string constant; // as the code spells it: "asset::frame::kRope", a series' member
                          // "asset::frame::kMinerDig.name(2)"
    std::string name;
};

// Every name of AssetNames.def in its order, each series' members in theirs.
const std::vector<Entry>& assetNames();

} // namespace asset

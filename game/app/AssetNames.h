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

#define ASSET_NAME(kind, constant, name)                                                           \
    namespace asset::kind {                                                                        \
    inline constexpr const char* constant = name;                                                  \
    }
#define ASSET_NAMES(kind, constant, ...)                                                           \
    namespace asset::kind {                                                                        \
    inline constexpr const char* constant[] = {__VA_ARGS__};                                       \
    }
#include "app/AssetNames.def"
#undef ASSET_NAME
#undef ASSET_NAMES

namespace asset {

enum class Kind { sheet, picture, font, sound, frame, icon };

// One name of the list, the names of an ASSET_NAMES line each on their own.
struct Entry {
    Kind kind;
    std::string constant; // as the code spells it: "asset::frame::kRope",
                          // "asset::frame::kMinerDig[2]"
    std::string name;
};

// Every name of AssetNames.def, in its order.
const std::vector<Entry>& assetNames();

} // namespace asset

// PackageChoice: the two asset packages a run can draw with (2x, every picture at two
// pixels per point; 1x, the same at one, in the package's "1x" folder), the rule that picks
// one from the drawable's size at start, and the switch that puts one in use. Sizes in
// points are the same in both, so the choice changes the pictures' sharpness and memory,
// never a layout or a catch. Used by the game's start and the launch option that forces a
// package.
#pragma once

#include "engine/Geometry.h"

#include <string_view>

namespace eng {

struct AssetPackage {
    std::string_view name;   // "1x" or "2x", as the command line says it
    std::string_view folder; // under the package root; empty for the root itself
    float pixelsPerPoint;
};

inline constexpr AssetPackage kPackage1x{"1x", "1x", 1.0f};
inline constexpr AssetPackage kPackage2x{"2x", "", 2.0f};

// A drawable at most this many times the design size, both ways, draws with the 1x package:
// its pictures are then shrunk or grown by at most a quarter.
inline constexpr float kOneXLargestZoom = 1.25f;

// 1x for a drawable (pixels) within kOneXLargestZoom times the design size (points) on
// both axes; 2x for a larger one, and for an unknown one (zero: nothing is drawn).
const AssetPackage& packageForDrawable(Size drawablePixels, Size designPoints);

// The package of that name, or null.
const AssetPackage* packageNamed(std::string_view name);

// From now on FileUtils looks in the package's folder first and TextureCache gives the
// package's pictures its density. Call once at start, before the first sprite sheet or
// picture is loaded.
void useAssetPackage(const AssetPackage& package);

} // namespace eng

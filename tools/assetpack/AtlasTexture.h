// AtlasTexture: draws the packed frames into the sprite-sheet texture. Each frame's edge
// pixels are repeated outwards by `extrude` pixels so that linear filtering at a frame's
// border samples the frame itself rather than its neighbour or empty space.
// Used by assetpack after AtlasPacker has chosen the places.
#pragma once

#include "AtlasPacker.h"
#include "Raster.h"

#include <span>

namespace assetpack {

// frames[i] is drawn at layout.frames[i] (same size required; std::invalid_argument if not).
// Pixels outside every frame and its extrusion stay fully transparent.
Raster composeAtlas(const AtlasLayout& layout, std::span<const Raster> frames, int extrude);

} // namespace assetpack

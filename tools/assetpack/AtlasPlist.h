// AtlasPlist: writes the sprite-sheet description (XML property list 1.0, texture-atlas
// format 2) that tells the engine where each frame sits in the texture. Used by assetpack.
#pragma once

#include "AtlasPacker.h"

#include <span>
#include <string>

namespace assetpack {

// names[i] is the frame at layout.frames[i]. Every value is in texture pixels; frames are
// never rotated or trimmed, so each offset is {0,0} and each source rectangle is the whole
// frame. Frames appear in the order given. Throws std::invalid_argument when names and
// layout differ in count.
std::string atlasPlist(std::span<const std::string> names, const AtlasLayout& layout,
                       const std::string& textureFileName);

} // namespace assetpack

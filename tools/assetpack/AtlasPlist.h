// AtlasPlist: writes the sprite-sheet description (XML property list 1.0, texture-atlas
// format 2) that tells the engine where each frame sits in the texture. Used by assetpack.
#pragma once

#include "AtlasPacker.h"

#include <span>
#include <string>

namespace assetpack {

// The size a frame states, in its texture's pixels. It ends in half a pixel where the 1x
// sheet holds a frame that is an odd number of 2x pixels wide or high: the frame keeps its
// size in points in both packages, one pixel of its place half covered.
struct FrameExtent {
    double width = 0;
    double height = 0;
};

// names[i] is the frame at layout.frames[i], stating the size extents[i] (the place's own
// size when extents is empty). Every value is in texture pixels; frames are never rotated
// or trimmed, so each offset is {0,0} and each source rectangle is the whole frame. Frames
// appear in the order given. Throws std::invalid_argument when names, layout and a
// non-empty extents differ in count.
std::string atlasPlist(std::span<const std::string> names, const AtlasLayout& layout,
                       const std::string& textureFileName,
                       std::span<const FrameExtent> extents = {});

} // namespace assetpack

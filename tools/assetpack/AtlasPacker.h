// AtlasPacker: places the sprite-sheet frames in one texture (max-rects, best short side fit,
// no rotation). Pure layout logic with no image or file handling, so the asset build and its
// unit tests share it.
#pragma once

#include <span>
#include <stdexcept>
#include <vector>

namespace assetpack {

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct AtlasLayout {
    Size texture;
    std::vector<Rect> frames; // frames[i] is where input i sits, origin top-left, in pixels
    friend bool operator==(const AtlasLayout&, const AtlasLayout&) = default;
};

// Thrown when the frames cannot share one texture of the largest allowed size.
class AtlasTooBig : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct PackOptions {
    int gap = 2;        // pixels between neighbouring frames; half of it also borders the texture
    int maxSide = 4096; // the texture is never wider or taller than this
    int sizeStep = 64;  // texture sides are multiples of this (and at most maxSide)
};

// Returns the smallest-area texture (ties: the squarer one, then the narrower one) that holds
// every frame with `gap` pixels between any two and gap / 2 pixels to the texture edges, so
// each frame can be extruded by gap / 2 pixels. The result depends only on the inputs.
// Throws std::invalid_argument for a frame without area or for bad options, AtlasTooBig when
// the frames do not fit.
AtlasLayout packAtlas(std::span<const Size> frames, const PackOptions& options = {});

} // namespace assetpack

// AtlasTexture: blits frames with clamped-edge extrusion.
#include "AtlasTexture.h"

#include <algorithm>
#include <stdexcept>

namespace assetpack {
namespace {

// Copies frames into a new transparent texture and widens each by repeating its border pixels.
// composeAtlas checks the count, then the size of each frame before drawing it; drawExtruded walks
// the enlarged rectangle, clipped to the texture. Frames are drawn in list order, so where
// enlarged rectangles overlap the later one wins; extruding by at most half the packing gap avoids
// that.
void drawExtruded(Raster& texture, const Raster& frame, const Rect& place, int extrude) {
    const int top = std::max(0, place.y - extrude);
    const int bottom = std::min(texture.height, place.y + place.height + extrude);
    const int left = std::max(0, place.x - extrude);
    const int right = std::min(texture.width, place.x + place.width + extrude);
    for (int ty = top; ty < bottom; ++ty) {
        // Rows outside the frame read its nearest edge row. With place.y 10, height 20 and extrude
        // 2, rows 8 and 9 read source row 0, and rows 30 and 31 read row 19.
        const int sy = std::clamp(ty - place.y, 0, frame.height - 1);
        for (int tx = left; tx < right; ++tx) {
            const int sx = std::clamp(tx - place.x, 0, frame.width - 1);
            texture.at(tx, ty) = frame.at(sx, sy);
        }
    }
}

} // namespace

Raster composeAtlas(const AtlasLayout& layout, std::span<const Raster> frames, int extrude) {
    if (frames.size() != layout.frames.size()) {
        throw std::invalid_argument("composeAtlas: layout and frames differ in count");
    }
    Raster texture(layout.texture.width, layout.texture.height);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Rect& place = layout.frames[i];
        if (frames[i].width != place.width || frames[i].height != place.height) {
            throw std::invalid_argument("composeAtlas: frame size differs from its place");
        }
        drawExtruded(texture, frames[i], place, extrude);
    }
    return texture;
}

} // namespace assetpack

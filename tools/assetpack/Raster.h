// Raster: one picture in memory, as the asset build passes it between its steps.
// Pixels are premultiplied 32-bit ARGB in native byte order (cairo's CAIRO_FORMAT_ARGB32),
// row-major with no padding. Used by SvgRaster (producer), AtlasTexture and ImageWriter.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetpack {

struct Raster {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height entries

    Raster() = default;
    Raster(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, 0u) {}

    std::uint32_t& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

} // namespace assetpack

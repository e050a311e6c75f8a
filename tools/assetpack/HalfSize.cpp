// HalfSize: box filtering in premultiplied space, which is what keeps edges against
// transparency free of dark fringes.
#include "HalfSize.h"

#include <array>

namespace assetpack {
namespace {

std::uint32_t pixelOrClear(const Raster& source, int x, int y) {
    return x < source.width && y < source.height ? source.at(x, y) : 0u;
}

std::uint32_t blockMean(const Raster& source, int x, int y) {
    const std::array<std::uint32_t, 4> block = {
        pixelOrClear(source, x, y), pixelOrClear(source, x + 1, y), pixelOrClear(source, x, y + 1),
        pixelOrClear(source, x + 1, y + 1)};
    std::uint32_t mean = 0;
    for (const int shift : {0, 8, 16, 24}) {
        unsigned sum = 2; // rounds the quarter to nearest
        for (const std::uint32_t pixel : block) {
            sum += (pixel >> shift) & 0xffu;
        }
        mean |= static_cast<std::uint32_t>(sum / 4u) << shift;
    }
    return mean;
}

} // namespace

Raster halveRaster(const Raster& source) {
    Raster half((source.width + 1) / 2, (source.height + 1) / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            half.at(x, y) = blockMean(source, 2 * x, 2 * y);
        }
    }
    return half;
}

} // namespace assetpack

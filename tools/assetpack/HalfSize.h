// HalfSize: the 1x package's pictures, made from the 2x rasters by averaging each 2 x 2
// block, so both packages show the same drawing. Used by assetpack; pure pixel logic.
#pragma once

#include "Raster.h"

namespace assetpack {

// A raster of ceil(width / 2) x ceil(height / 2) pixels. Each pixel is the rounded mean of
// its 2 x 2 block of premultiplied channels; past an odd edge the block counts transparent
// pixels, so the last column or row keeps half its coverage (the frame measures half a
// pixel less than the raster there, which the sheet's description states).
Raster halveRaster(const Raster& source);

} // namespace assetpack

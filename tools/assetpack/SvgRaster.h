// SvgRaster: renders one SVG file to pixels with librsvg and cairo. Used by assetpack for
// both the atlas frames and the stand-alone pictures.
#pragma once

#include "Raster.h"

#include <filesystem>
#include <stdexcept>

namespace assetpack {

class SvgError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Renders the whole document at `scale` pixels per point. The SVG must declare an absolute
// width and height (points; unitless numbers and "pt" both count as points); the raster is
// that size times `scale`, rounded to whole pixels, with a transparent background.
// Throws SvgError when the file is missing, unparseable, sizeless or fails to render.
Raster rasteriseSvg(const std::filesystem::path& svgFile, double scale);

} // namespace assetpack

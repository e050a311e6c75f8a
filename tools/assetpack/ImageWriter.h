// ImageWriter: encodes a Raster as the PNG and JPEG files of the asset package. Used by
// assetpack for the sprite-sheet texture and the stand-alone pictures.
//
// Both encoders are deterministic: the same raster always gives the same bytes (no time
// stamps or other metadata are written).
#pragma once

#include "Raster.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace assetpack {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 8-bit RGBA PNG with straight (not premultiplied) alpha.
std::vector<std::uint8_t> encodePng(const Raster& raster);

// Baseline JPEG at `quality` (1..100). JPEG has no alpha, so the picture is flattened onto
// black, which is what premultiplied colour already is; opaque art comes out unchanged.
std::vector<std::uint8_t> encodeJpeg(const Raster& raster, int quality);

// Writes `bytes` to `file` through a temporary sibling and a rename, so an interrupted build
// never leaves a half-written image behind. Creates missing parent folders.
// Throws ImageError when the file cannot be written.
void writeFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

} // namespace assetpack

// ImageWriter: pixel-format conversion and the stb_image_write encoders.
#include "ImageWriter.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <fstream>
#include <stb/stb_image_write.h>
#include <string>
#include <system_error>

namespace assetpack {
namespace {

// Keeps the row length passed to the PNG encoder well inside an int: 65536 * 4 = 262144 bytes.
constexpr int kMaxSide = 1 << 16;

void checkRaster(const Raster& raster) {
    // The sides are tested first, so the product is only formed from positive values. It is
    // computed as size_t because 65536 * 65536 does not fit in 32 bits. The encoders get bare
    // pointers without a length, so a pixel count that disagrees with the sides would make them
    // read out of bounds.
    if (raster.width <= 0 || raster.height <= 0 || raster.width > kMaxSide ||
        raster.height > kMaxSide ||
        raster.pixels.size() != static_cast<std::size_t>(raster.width) * raster.height) {
        throw ImageError("image encoder: the raster must be between 1 and 65536 pixels a side "
                         "and hold width * height pixels");
    }
}

// Shifts of 24, 16, 8 and 0 pick alpha, red, green and blue. Working on the value and not on its
// bytes in memory makes this independent of the machine's byte order.
std::uint8_t channel(std::uint32_t argb, int shift) {
    return static_cast<std::uint8_t>((argb >> shift) & 0xffu);
}

// Rounded division undoes cairo's premultiplication as closely as 8 bits allow.
std::uint8_t unpremultiply(std::uint8_t value, std::uint8_t alpha) {
    // A fully transparent pixel has no colour to recover, and dividing by its alpha would be a
    // division by zero.
    if (alpha == 0) {
        return 0;
    }
    // Adding half the divisor rounds to nearest: value 64 at alpha 128 gives (16320 + 64) / 128 =
    // 128. A value above its alpha would come out over 255, which the next line caps.
    const unsigned straight = (value * 255u + alpha / 2u) / alpha;
    return static_cast<std::uint8_t>(straight > 255u ? 255u : straight);
}

std::vector<std::uint8_t> toBytes(const Raster& raster, bool withAlpha) {
    const int components = withAlpha ? 4 : 3;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(raster.pixels.size() * static_cast<std::size_t>(components));
    for (const std::uint32_t argb : raster.pixels) {
        const std::uint8_t a = channel(argb, 24);
        // Red, green, blue: the byte order both encoders expect, with alpha last when it is
        // wanted.
        for (const int shift : {16, 8, 0}) {
            const std::uint8_t c = channel(argb, shift);
            bytes.push_back(withAlpha ? unpremultiply(c, a) : c);
        }
        if (withAlpha) {
            bytes.push_back(a);
        }
    }
    return bytes;
}

// Callback for stb_image_write, whose context pointer is the output vector. The encoder may
// deliver its data in several pieces, so each one is appended.
void appendTo(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), first, first + size);
}

} // namespace

std::vector<std::uint8_t> encodePng(const Raster& raster) {
    checkRaster(raster);
    const std::vector<std::uint8_t> rgba = toBytes(raster, true);
    // Unfiltered rows: the game's start waits for the sheet's decode, and undoing the
    // encoder's favourite per-row filter (the predictor from three neighbours) is most of it.
    stbi_write_force_png_filter = 0;
    std::vector<std::uint8_t> out;
    // The last argument is the length of a row in bytes; rows from toBytes are packed without
    // padding. A return of zero means failure.
    if (!stbi_write_png_to_func(appendTo, &out, raster.width, raster.height, 4, rgba.data(),
                                raster.width * 4)) {
        throw ImageError("PNG encoder failed");
    }
    return out;
}

std::vector<std::uint8_t> encodeJpeg(const Raster& raster, int quality) {
    checkRaster(raster);
    if (quality < 1 || quality > 100) {
        throw ImageError("JPEG quality must be 1..100, got " + std::to_string(quality));
    }
    const std::vector<std::uint8_t> rgb = toBytes(raster, false);
    std::vector<std::uint8_t> out;
    // The component count of 3 must match the bytes made without alpha above; this call takes no
    // row length and expects packed rows.
    if (!stbi_write_jpg_to_func(appendTo, &out, raster.width, raster.height, 3, rgb.data(),
                                quality)) {
        throw ImageError("JPEG encoder failed");
    }
    return out;
}

void writeFileAtomically(const std::filesystem::path& file,
                         const std::vector<std::uint8_t>& bytes) {
    std::error_code error;
    // A bare file name has no parent folder to create.
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
        if (error) {
            throw ImageError(file.parent_path().string() + ": " + error.message());
        }
    }
    // The temporary file sits in the same folder as the target, so the rename stays within one
    // file system and replaces an existing file in one step.
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // One check covers opening, writing and flushing, since a failure in an earlier step
        // leaves the stream in a failed state. The target has not been touched at this point.
        if (!out.flush()) {
            throw ImageError(temporary.string() + ": cannot write");
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
        throw ImageError(file.string() + ": " + error.message());
    }
}

} // namespace assetpack

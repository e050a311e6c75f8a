// Image encoders: decoded output matches the input colours (alpha un-premultiplied for PNG,
// flattened onto black for JPEG), and encoding is byte-for-byte reproducible.
#include "ImageWriter.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <stb/stb_image.h>

using namespace assetpack;

namespace {

// Packs the channels as 0xAARRGGBB without masking, so each value must stay within 0 to 255; a
// larger one would spill into the channel above it.
std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return a << 24 | r << 16 | g << 8 | b;
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;
};

// The requested component count overrides the file's own, so the bytes come out as width * height
// * components whatever the file stores. A failed decode gives a null pointer and leaves the bytes
// empty.
Decoded decode(const std::vector<std::uint8_t>& file, int components) {
    Decoded d;
    int stored = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &d.width, &d.height,
                              &stored, components),
        &stbi_image_free);
    if (pixels) {
        d.bytes.assign(pixels.get(), pixels.get() + d.width * d.height * components);
    }
    return d;
}

// A picture with opaque, half-transparent (premultiplied) and clear pixels.
Raster sample() {
    Raster r(3, 2);
    r.at(0, 0) = argb(255, 200, 100, 50);
    r.at(1, 0) = argb(128, 100, 50, 0); // straight colour about (199, 100, 0)
    r.at(2, 0) = argb(0, 0, 0, 0);
    r.at(0, 1) = argb(255, 0, 0, 255);
    r.at(1, 1) = argb(255, 255, 255, 255);
    // 32 * 255 / 64 is 127.5, so the 128 expected for blue also pins that halves round up when the
    // alpha is divided out.
    r.at(2, 1) = argb(64, 64, 0, 32); // straight (255, 0, 128)
    return r;
}

} // namespace

TEST(ImageWriter, PngKeepsStraightColourAndAlpha) {
    const Decoded d = decode(encodePng(sample()), 4);
    ASSERT_EQ(d.width, 3);
    ASSERT_EQ(d.height, 2);
    // Four bytes per pixel in R, G, B, A order, top row first. The clear pixel must come back as
    // four zeros, although there is no alpha to divide by.
    const std::vector<std::uint8_t> expected{200, 100, 50,  255, 199, 100, 0,   128,
                                             0,   0,   0,   0,   0,   0,   255, 255,
                                             255, 255, 255, 255, 255, 0,   128, 64};
    EXPECT_EQ(d.bytes, expected);
}

// The filter byte that starts each row of the inflated picture data.
std::vector<unsigned char> rowFilters(const std::vector<std::uint8_t>& png, int rowBytes) {
    std::string compressed;
    // Chunks start after the 8-byte PNG signature. Each is a 4-byte big-endian length, a 4-byte
    // type, the data and a 4-byte checksum, hence the step of 12 + length.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length = std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                                   std::size_t{png[at + 2]} << 8 | png[at + 3];
        // A PNG may split one compressed stream over several IDAT chunks, so their data is joined
        // before inflating.
        if (std::string(png.begin() + static_cast<long>(at) + 4,
                        png.begin() + static_cast<long>(at) + 8) == "IDAT") {
            compressed.append(png.begin() + static_cast<long>(at) + 8,
                              png.begin() + static_cast<long>(at + 8 + length));
        }
        at += 12 + length;
    }
    int size = 0;
    std::unique_ptr<char, decltype(&std::free)> raw(
        stbi_zlib_decode_malloc(compressed.data(), static_cast<int>(compressed.size()), &size),
        &std::free);
    std::vector<unsigned char> filters;
    // Every inflated row is one filter byte followed by rowBytes of pixels. If inflating fails,
    // the list stays empty and the caller's comparison fails.
    for (int at = 0; raw && at < size; at += rowBytes + 1) {
        filters.push_back(static_cast<unsigned char>(raw.get()[at]));
    }
    return filters;
}

// A gradient, on which the encoder's own choice is a predicting filter on every row: the
// game's start decodes unfiltered rows much faster.
TEST(ImageWriter, PngRowsAreUnfiltered) {
    Raster gradient(64, 16);
    for (int y = 0; y < gradient.height; ++y) {
        for (int x = 0; x < gradient.width; ++x) {
            gradient.at(x, y) = argb(255, static_cast<unsigned>(x * 4),
                                     static_cast<unsigned>(y * 16), static_cast<unsigned>(x + y));
        }
    }
    // The stride of 64 * 4 fits only 8-bit RGBA rows; with another pixel format the loop would
    // read picture bytes as filters. Filter type 0 means none, expected on all 16 rows.
    EXPECT_EQ(rowFilters(encodePng(gradient), 64 * 4), std::vector<unsigned char>(16, 0));
}

TEST(ImageWriter, JpegFlattensOntoBlackAtHighQuality) {
    Raster flat(16, 16);
    for (std::uint32_t& p : flat.pixels) {
        p = argb(255, 40, 160, 220);
    }
    flat.at(5, 5) = argb(0, 0, 0, 0);
    const Decoded d = decode(encodeJpeg(flat, 90), 3);
    ASSERT_EQ(d.width, 16);
    ASSERT_EQ(d.height, 16);
    // Pixel (12, 12) lies in another 8 x 8 block than the clear one at (5, 5), which keeps the
    // hole's compression ripples out of its brightness.
    const std::size_t far = (12 * 16 + 12) * 3; // away from the clear pixel
    EXPECT_NEAR(d.bytes[far], 40, 4);
    EXPECT_NEAR(d.bytes[far + 1], 160, 4);
    EXPECT_NEAR(d.bytes[far + 2], 220, 4);
    const std::size_t hole = (5 * 16 + 5) * 3;
    // Green is 160 all around the hole, so a value under 120 shows darkening while leaving room
    // for JPEG's blur.
    EXPECT_LT(d.bytes[hole + 1], 120); // the clear pixel turned dark, not left at random
}

TEST(ImageWriter, EncodingIsReproducible) {
    EXPECT_EQ(encodePng(sample()), encodePng(sample()));
    EXPECT_EQ(encodeJpeg(sample(), 90), encodeJpeg(sample(), 90));
}

TEST(ImageWriter, RejectsBadInput) {
    EXPECT_THROW(encodePng(Raster()), ImageError);
    // The picture itself is good here, so only the quality of 0 can cause the error.
    EXPECT_THROW(encodeJpeg(sample(), 0), ImageError);
}

TEST(ImageWriter, WritesFilesIntoNewFoldersWithoutLeftovers) {
    TempDir dir;
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    const auto file = dir.path() / "Image" / "a.png";
    // The test never makes the Image folder itself, so the writer has to create it before it can
    // open the file.
    writeFileAtomically(file, bytes);
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> read{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(read, bytes);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Image" / "a.png.tmp"));
}

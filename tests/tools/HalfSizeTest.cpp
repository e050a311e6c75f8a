// The 1x pictures: each pixel the rounded mean of its 2 x 2 block of premultiplied
// channels, and an odd edge keeping half its coverage.
#include "HalfSize.h"

#include <gtest/gtest.h>

using namespace assetpack;

namespace {

std::uint32_t argb(unsigned a, unsigned r, unsigned g, unsigned b) {
    return a << 24 | r << 16 | g << 8 | b;
}

} // namespace

TEST(HalfSize, AveragesEachBlockOfPremultipliedChannels) {
    Raster source(4, 2);
    // Left block: opaque red beside clear, over half-covered red and opaque blue.
    source.at(0, 0) = argb(255, 255, 0, 0);
    source.at(1, 0) = argb(0, 0, 0, 0);
    source.at(0, 1) = argb(128, 128, 0, 0);
    source.at(1, 1) = argb(255, 0, 0, 255);
    // Right block: one channel summing to 6, which rounds up from 1.5 to 2.
    source.at(2, 0) = argb(255, 1, 1, 1);
    source.at(3, 0) = argb(255, 1, 1, 1);
    source.at(2, 1) = argb(255, 2, 2, 2);
    source.at(3, 1) = argb(255, 2, 2, 2);
    const Raster half = halveRaster(source);
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    EXPECT_EQ(half.at(0, 0), argb(160, 96, 0, 64));
    EXPECT_EQ(half.at(1, 0), argb(255, 2, 2, 2));
}

TEST(HalfSize, AnOddEdgeKeepsHalfItsCoverage) {
    struct Case {
        int width, height;
        int halfWidth, halfHeight;
        std::uint32_t corner; // the last pixel of the half, from opaque white
    };
    for (const Case& c :
         {Case{3, 2, 2, 1, argb(128, 128, 128, 128)}, Case{2, 5, 1, 3, argb(128, 128, 128, 128)},
          Case{1, 1, 1, 1, argb(64, 64, 64, 64)}}) {
        Raster source(c.width, c.height);
        for (std::uint32_t& pixel : source.pixels) {
            pixel = argb(255, 255, 255, 255);
        }
        const Raster half = halveRaster(source);
        ASSERT_EQ(half.width, c.halfWidth) << c.width << " x " << c.height;
        ASSERT_EQ(half.height, c.halfHeight) << c.width << " x " << c.height;
        EXPECT_EQ(half.at(0, 0), c.width > 1 && c.height > 1 ? argb(255, 255, 255, 255) : c.corner);
        EXPECT_EQ(half.at(half.width - 1, half.height - 1), c.corner)
            << c.width << " x " << c.height;
    }
}

// Sprite-sheet drawing: frames land where the layout says, edges are extruded by exactly the
// requested amount, and everything else stays transparent.
#include "AtlasTexture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace assetpack;

namespace {

// Numbers the pixels row by row from base, so each has its own value and a shifted or mirrored
// copy is noticed. A base above 0 keeps them apart from clear pixels.
Raster numbered(int w, int h, std::uint32_t base) {
    Raster r(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            r.at(x, y) = base + static_cast<std::uint32_t>(y * w + x);
        }
    }
    return r;
}

} // namespace

TEST(AtlasTexture, ExtrudesEdgesByOnePixelAndLeavesTheRestClear) {
    const AtlasLayout layout{{8, 8}, {{2, 2, 2, 3}}};
    const std::vector<Raster> frames{numbered(2, 3, 100)};
    const Raster t = composeAtlas(layout, frames, 1);
    ASSERT_EQ(t.width, 8);
    ASSERT_EQ(t.height, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
            // The frame covers x 2 to 3 and y 2 to 4; one pixel of extrusion on each side, corners
            // included, makes that 1 to 4 and 1 to 5.
            const bool inExtrusion = x >= 1 && x <= 4 && y >= 1 && y <= 5;
            if (!inExtrusion) {
                EXPECT_EQ(t.at(x, y), 0u);
                continue;
            }
            // Clamping finds the nearest frame pixel: x 1 gives -1, raised to 0, and x 4 gives 2,
            // lowered to 1.
            const int sx = std::clamp(x - 2, 0, 1);
            const int sy = std::clamp(y - 2, 0, 2);
            EXPECT_EQ(t.at(x, y), frames[0].at(sx, sy));
        }
    }
}

TEST(AtlasTexture, ExtrusionStopsAtTheTextureEdge) {
    // The frame fills the texture, so its extrusion would land outside and must be dropped without
    // wrapping round or changing the frame.
    const AtlasLayout layout{{4, 4}, {{0, 0, 4, 4}}};
    const std::vector<Raster> frames{numbered(4, 4, 1)};
    const Raster t = composeAtlas(layout, frames, 1);
    EXPECT_EQ(t.pixels, frames[0].pixels);
}

TEST(AtlasTexture, RejectsFramesThatDoNotMatchTheLayout) {
    const AtlasLayout layout{{16, 16}, {{1, 1, 4, 4}}};
    const std::vector<Raster> wrongSize{Raster(4, 5)};
    EXPECT_THROW(composeAtlas(layout, wrongSize, 1), std::invalid_argument);
    const std::vector<Raster> wrongCount{Raster(4, 4), Raster(4, 4)};
    EXPECT_THROW(composeAtlas(layout, wrongCount, 1), std::invalid_argument);
}

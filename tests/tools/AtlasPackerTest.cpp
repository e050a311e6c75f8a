// Sprite-sheet layout: frames never overlap, keep their gap and margin, fit the texture
// limits, and the layout is reproducible.
#include "AtlasPacker.h"

#include <gtest/gtest.h>
#include <vector>

using namespace assetpack;

namespace {

// True when fewer than `gap` pixels separate a and b (or they overlap).
bool tooClose(const Rect& a, const Rect& b, int gap) {
    // The frames are too close only if they are near on both axes. With a gap of 2, a frame at x 1
    // and 10 wide ends at 11, so a neighbour at x 12 is too close and one at x 13 is not.
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

void expectValidLayout(const std::vector<Size>& frames, const AtlasLayout& layout,
                       const PackOptions& options) {
    // A failed ASSERT returns from this helper, which keeps the loop below from indexing past the
    // end of a short layout.
    ASSERT_EQ(layout.frames.size(), frames.size());
    EXPECT_EQ(layout.texture.width % options.sizeStep, 0);
    EXPECT_EQ(layout.texture.height % options.sizeStep, 0);
    EXPECT_LE(layout.texture.width, options.maxSide);
    EXPECT_LE(layout.texture.height, options.maxSide);
    // A frame needs only half the gap to the texture edge: 1 pixel for a gap of 2, 3 pixels for a
    // gap of 6.
    const int margin = options.gap / 2;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Results are matched by index, so the layout must keep the input order whatever order the
        // packer works in, and width must stay width: no frame is rotated.
        const Rect& r = layout.frames[i];
        EXPECT_EQ(r.width, frames[i].width) << "frame " << i;
        EXPECT_EQ(r.height, frames[i].height) << "frame " << i;
        EXPECT_GE(r.x, margin) << "frame " << i;
        EXPECT_GE(r.y, margin) << "frame " << i;
        EXPECT_LE(r.x + r.width + margin, layout.texture.width) << "frame " << i;
        EXPECT_LE(r.y + r.height + margin, layout.texture.height) << "frame " << i;
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            EXPECT_FALSE(tooClose(r, layout.frames[j], options.gap))
                << "frames " << i << " and " << j << " are closer than the gap";
        }
    }
}

// A mix like the game's: many small items, some wide strips, a few big pictures.
std::vector<Size> gameLikeFrames() {
    // The sizes are scattered by remainders, not by random numbers, so every call returns the same
    // list, which the reproducibility test relies on. For i = 5 the loop gives 60 + 185 % 170 = 75
    // by 50 + 265 % 150 = 165.
    std::vector<Size> frames{{1920, 280}, {1840, 280}, {520, 220}, {500, 160}, {160, 160}};
    for (int i = 0; i < 40; ++i) {
        frames.push_back({60 + (i * 37) % 170, 50 + (i * 53) % 150});
    }
    for (int i = 0; i < 12; ++i) {
        frames.push_back({220, 220});
    }
    return frames;
}

} // namespace

TEST(AtlasPacker, LayoutsKeepGapsMarginsAndLimits) {
    const std::vector<std::vector<Size>> cases{
        {{10, 10}},
        {{62, 62}}, // exactly fills a 64 x 64 texture with its margins
        {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}},
        {{300, 20}, {20, 300}, {150, 150}, {150, 150}, {5, 400}},
        gameLikeFrames(),
    };
    const PackOptions options;
    for (const std::vector<Size>& frames : cases) {
        SCOPED_TRACE(frames.size());
        expectValidLayout(frames, packAtlas(frames, options), options);
    }
}

TEST(AtlasPacker, WiderGapsAreKeptToo) {
    // A gap of 6, a largest side of 1024 and a size step of 32, all different from the defaults,
    // so a packer that ignored its options would be noticed.
    const PackOptions options{6, 1024, 32};
    const std::vector<Size> frames = {{100, 40}, {40, 100}, {70, 70}, {70, 70}, {10, 10}};
    expectValidLayout(frames, packAtlas(frames, options), options);
}

TEST(AtlasPacker, SmallSetsGetTheSmallestTexture) {
    const std::vector<Size> one{{10, 10}};
    EXPECT_EQ(packAtlas(one).texture, (Size{64, 64}));
    // 63 px plus the margins no longer fits in 64.
    const std::vector<Size> justOver{{63, 10}};
    // 63 + 2 = 65 pixels go up to the next step, 128, while 10 + 2 = 12 still fits in 64, so the
    // texture need not be square.
    EXPECT_EQ(packAtlas(justOver).texture, (Size{128, 64}));
}

TEST(AtlasPacker, SameInputGivesSameLayout) {
    const std::vector<Size> frames = gameLikeFrames();
    EXPECT_EQ(packAtlas(frames), packAtlas(frames));
}

TEST(AtlasPacker, FramesThatCannotFitThrowAtlasTooBig) {
    const std::vector<Size> tooWide{{4095, 10}}; // 4095 + 2 margin pixels > 4096
    EXPECT_THROW(packAtlas(tooWide), AtlasTooBig);
    // Two 2000-pixel frames fit side by side in 4096, but a third does not, so a full texture
    // holds four and the fifth has no place.
    const std::vector<Size> tooMany(5, Size{2000, 2000});
    EXPECT_THROW(packAtlas(tooMany), AtlasTooBig);
    const std::vector<Size> fitsExactly{{4094, 4094}};
    EXPECT_EQ(packAtlas(fitsExactly).texture, (Size{4096, 4096}));
}

TEST(AtlasPacker, RejectsFramesWithoutAreaAndBadOptions) {
    const std::vector<Size> empty{{10, 10}, {0, 5}};
    EXPECT_THROW(packAtlas(empty), std::invalid_argument);
    const std::vector<Size> ok{{10, 10}};
    // A negative gap is refused, and so is a largest side of 32 with a step of 64, since no
    // multiple of 64 fits within it.
    EXPECT_THROW(packAtlas(ok, {-1, 4096, 64}), std::invalid_argument);
    EXPECT_THROW(packAtlas(ok, {2, 32, 64}), std::invalid_argument);
}

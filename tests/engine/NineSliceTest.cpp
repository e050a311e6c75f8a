// The nine pieces of a sprite-sheet frame, as NineSlice queues them and as a Sprite with a
// slice draws them, read back through a backend that records every textured quad.
#include "engine/NineSlice.h"

#include "EngineFixture.h"
#include "RecordingBackend.h"
#include "TestPictures.h"
#include "engine/RenderQueue.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A 30 × 20-point frame at pixel (40, 20) of a 128 × 128 sheet, at 2 pixels a point. Its
// centre piece runs from (5, 4) to (25, 14) points from its top-left, so its border is 5
// points wide left and right, 4 at the top and 6 at the bottom.
constexpr eng::Rect kFramePixels{40, 20, 60, 40};
constexpr eng::Rect kCentre{5, 4, 20, 10};
// The frame's columns from the left and rows from the top, in sheet pixels.
constexpr std::array<float, 4> kSourceX = {40, 50, 90, 100};
constexpr std::array<float, 4> kSourceY = {20, 28, 48, 60};
constexpr eng::Color4B kTint{10, 20, 30, 40};

bool near(const eng::Rect& a, const eng::Rect& b) {
    constexpr float kClose = 1e-4f;
    return std::abs(a.getMinX() - b.getMinX()) < kClose &&
           std::abs(a.getMinY() - b.getMinY()) < kClose &&
           std::abs(a.getMaxX() - b.getMaxX()) < kClose &&
           std::abs(a.getMaxY() - b.getMaxY()) < kClose;
}

std::string describe(const eng::Rect& r) {
    return "(" + std::to_string(r.getMinX()) + ", " + std::to_string(r.getMinY()) + ") to (" +
           std::to_string(r.getMaxX()) + ", " + std::to_string(r.getMaxY()) + ")";
}

class NineSliceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        director().setContentScaleFactor(2.0f);
        const std::string png = test::pngPicture(128, 128);
        mSheet =
            eng::TextureCache::getInstance().addImageData("memory:sheet", {png.begin(), png.end()});
        ASSERT_NE(mSheet, nullptr);
        mFrame = frame(kFramePixels, false, kFramePixels.size);
    }
    void TearDown() override {
        mFrame.reset();
        eng::TextureCache::getInstance().removeAllTextures();
        EngineFixture::TearDown();
    }

    eng::SpriteFrame* frame(eng::Rect pixels, bool rotated, eng::Size original) {
        return eng::SpriteFrame::create(mSheet, pixels, rotated, {0, 0}, original, "panel.png");
    }
    // What the running scene draws now.
    std::vector<test::DrawnPiece> drawnScene() {
        test::RecordingBackend backend;
        director().drawScene(backend);
        return backend.pieces();
    }

    eng::Texture2D* mSheet = nullptr;
    eng::RefPtr<eng::SpriteFrame> mFrame;
};

struct SliceCase {
    const char* name;
    eng::Size target;
    eng::Vec2 capScale;
    eng::AffineTransform toWorld;
    // Where the pieces' columns (from the left) and rows (from the top) land in the world.
    std::array<float, 4> worldX;
    std::array<float, 4> worldY;
    std::size_t pieces; // those with an area; a piece squeezed to nothing is left out
};

const SliceCase kSliceCases[] = {
    {"its own border, moved",
     {100, 50},
     {1, 1},
     {1, 0, 0, 1, 10, 20},
     {10, 15, 105, 110},
     {70, 66, 26, 20},
     9},
    {"its border scaled per axis",
     {100, 50},
     {0.5f, 2},
     {},
     {0, 2.5f, 97.5f, 100},
     {50, 42, 12, 0},
     9},
    {"a world scaled unevenly, its border scaled back to one scale",
     {100, 50},
     {1, 2},
     {0.5f, 0, 0, 0.25f, 0, 0},
     {0, 2.5f, 47.5f, 50},
     {12.5f, 10.5f, 3, 0},
     9},
    {"narrower and lower than its border: the corners shrink to fit, nothing between",
     {6, 8},
     {1, 1},
     {},
     {0, 3, 3, 6},
     {8, 4.8f, 4.8f, 0},
     4},
    {"only narrower than its border", {6, 30}, {1, 1}, {}, {0, 3, 3, 6}, {30, 26, 6, 0}, 6},
};

TEST_F(NineSliceTest, EachPieceTakesItsPartOfTheFrameToItsPartOfTheBox) {
    for (const SliceCase& c : kSliceCases) {
        eng::RenderQueue queue;
        queueNineSlice(queue, *mFrame, {kCentre, c.capScale}, c.target, c.toWorld, kTint);
        test::RecordingBackend backend;
        queue.flush(backend);
        const std::vector<test::DrawnPiece>& pieces = backend.pieces();
        ASSERT_EQ(pieces.size(), c.pieces) << c.name;
        std::size_t next = 0;
        for (std::size_t row = 0; row < 3; ++row) {
            for (std::size_t col = 0; col < 3; ++col) {
                const eng::Rect world(c.worldX[col], c.worldY[row + 1],
                                      c.worldX[col + 1] - c.worldX[col],
                                      c.worldY[row] - c.worldY[row + 1]);
                if (world.size.width <= 0 || world.size.height <= 0) {
                    continue;
                }
                const eng::Rect source(kSourceX[col], kSourceY[row],
                                       kSourceX[col + 1] - kSourceX[col],
                                       kSourceY[row + 1] - kSourceY[row]);
                const test::DrawnPiece& piece = pieces[next++];
                const std::string where = std::string(c.name) + ", row " + std::to_string(row) +
                                          ", column " + std::to_string(col);
                EXPECT_EQ(piece.texture, "memory:sheet") << where;
                EXPECT_TRUE(near(piece.source, source)) << where << ": " << describe(piece.source);
                EXPECT_TRUE(near(piece.screen, world)) << where << ": " << describe(piece.screen);
                EXPECT_TRUE(piece.upright) << where;
                EXPECT_EQ(piece.tint, kTint) << where;
            }
        }
    }
}

TEST_F(NineSliceTest, OnlyWholeUprightFramesCanBeSliced) {
    const struct {
        const char* name;
        eng::SpriteFrame* frame;
        bool sliceable;
    } cases[] = {
        {"stored whole and upright", mFrame.get(), true},
        {"trimmed", frame({40, 20, 50, 40}, false, {60, 40}), false},
        {"turned", frame({40, 20, 60, 40}, true, {60, 40}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(eng::canSlice(*c.frame), c.sliceable) << c.name;
    }
}

// A sprite scaled 3 by 1, its border scaled back by a third across: the slice changes what
// it draws, never its box, and its corners keep one scale on the screen.
TEST_F(NineSliceTest, ASlicedSpriteCoversItsOwnBoxWithCornersAtOneScale) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(mFrame.get());
    sprite->setPosition(200, 100);
    sprite->setScaleX(3);
    mScene->addChild(sprite);
    const eng::Rect box = sprite->getBoundingBox();
    ASSERT_TRUE(near(box, {155, 90, 90, 20})) << describe(box);

    sprite->setNineSlice(eng::NineSlice{kCentre, {1.0f / 3, 1}});
    EXPECT_EQ(sprite->getContentSize(), eng::Size(30, 20));
    EXPECT_EQ(sprite->getBoundingBox(), box);
    const std::vector<test::DrawnPiece> sliced = drawnScene();
    ASSERT_EQ(sliced.size(), 9u);
    EXPECT_TRUE(near(sliced.front().screen, {155, 106, 5, 4})) << "the top-left corner";
    EXPECT_TRUE(near(sliced.back().screen, {240, 90, 5, 6})) << "the bottom-right corner";
    EXPECT_TRUE(near(sliced[4].screen, {160, 96, 80, 10})) << "the centre";

    sprite->setNineSlice(std::nullopt);
    const std::vector<test::DrawnPiece> whole = drawnScene();
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(near(whole.front().source, kFramePixels));
    EXPECT_TRUE(near(whole.front().screen, box));
}

} // namespace

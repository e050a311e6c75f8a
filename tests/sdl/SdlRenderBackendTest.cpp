#include "engine/sdl/SdlRenderBackend.h"

#include "SdlTestSupport.h"
#include "engine/AutoreleasePool.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"
#include "tests/engine/TempDirectory.h"

#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace eng {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

Quad box(float x0, float y0, float x1, float y1) {
    return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
}

// Draws off screen, with no window and no SDL video, and reads frames back through
// saveScreenshot, as the game's screenshots are made.
class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        mBackend = SdlRenderBackend::createOffscreen(480, 320);
        ASSERT_NE(mBackend, nullptr) << SDL_GetError();
    }
    void TearDown() override { AutoreleasePool::getInstance().drain(); }

    // The frame drawn by `draw` over a `design` area, saved and loaded back.
    template <class Draw> SurfacePtr frame(Size design, Draw draw) {
        mBackend->beginFrame(design);
        draw(*mBackend);
        mBackend->endFrame();
        const std::string path = mDir.file("frame.png");
        EXPECT_TRUE(mBackend->saveScreenshot(path));
        SurfacePtr loaded(IMG_Load(path.c_str()));
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        return SurfacePtr(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    // An 8 × 8 picture of four squares: red, green on top, blue, white below.
    std::string writeCheckerPng() {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        const Color4B squares[] = {kRed, kGreen, kBlue, kWhite};
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const Color4B c = squares[(y / 4) * 2 + x / 4];
                static_cast<Uint32*>(picture->pixels)[y * picture->pitch / 4 + x] =
                    SDL_MapRGBA(picture->format, c.r, c.g, c.b, c.a);
            }
        }
        const std::string path = mDir.file("checker.png");
        EXPECT_EQ(IMG_SavePNG(picture.get(), path.c_str()), 0) << IMG_GetError();
        return path;
    }

    test::TempDirectory mDir;
    std::unique_ptr<SdlRenderBackend> mBackend;
};

Color4B pixelAt(const SurfacePtr& surface, int x, int y) {
    const Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    Color4B c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

void expectNear(Color4B actual, Color4B expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 3) << where;
    EXPECT_NEAR(actual.g, expected.g, 3) << where;
    EXPECT_NEAR(actual.b, expected.b, 3) << where;
}

TEST_F(SdlRenderBackendTest, ScreenshotsAreTheFixedSizeWithTheDesignAreaStretchedAndYUp) {
    const SurfacePtr shot = frame({480, 320}, [](SdlRenderBackend& backend) {
        backend.drawSolid(box(0, 0, 240, 160), kRed);
    });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, SdlRenderBackend::kScreenshotWidth);
    EXPECT_EQ(shot->h, SdlRenderBackend::kScreenshotHeight);
    expectNear(pixelAt(shot, 10, 630), kRed, "lower left");
    expectNear(pixelAt(shot, 470, 330), kRed, "just inside the lower-left quarter");
    expectNear(pixelAt(shot, 10, 10), {0, 0, 0, 255}, "upper left");
    expectNear(pixelAt(shot, 490, 630), {0, 0, 0, 255}, "lower right");
}

// A 16:9 output of 480 × 270: kept in proportion the design area is 405 × 270 from x = 37.
TEST(SdlRenderBackendFitTest, KeptProportionsDrawBarsThatNothingSpillsOnto) {
    constexpr Color4B kBars{41, 50, 33, 255};
    const std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::createOffscreen(480, 270);
    ASSERT_NE(backend, nullptr) << SDL_GetError();
    backend->setBarColor(kBars);
    const struct {
        Fit fit;
        Color4B left, right;
    } cases[] = {{Fit::Exact, kRed, {0, 0, 0, 255}}, {Fit::KeepProportions, kBars, kBars}};
    for (const auto& c : cases) {
        backend->setFit(c.fit);
        backend->beginFrame({960, 640});
        // Reaching past the left edge, and across the lower half.
        backend->drawSolid(box(-200, 0, 480, 320), kRed);
        backend->endFrame();
        SurfacePtr output(
            SDL_ConvertSurfaceFormat(backend->getOffscreenOutput(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_NE(output, nullptr);
        expectNear(pixelAt(output, 10, 250), c.left, "the left edge, low");
        expectNear(pixelAt(output, 470, 30), c.right, "the right edge, high");
        expectNear(pixelAt(output, 45, 250), kRed, "inside the left of the design area, low");
        expectNear(pixelAt(output, 200, 30), {0, 0, 0, 255}, "the design area's empty ground");
    }
}

TEST_F(SdlRenderBackendTest, TexturesFollowTheirPixelCornersAndTakeTheTint) {
    RefPtr<Texture2D> checker = Texture2D::createWithFile(writeCheckerPng(), 2.0f);
    ASSERT_TRUE(checker);
    const Quad wholePicture = {Vec2(0, 8), Vec2(8, 8), Vec2(8, 0), Vec2(0, 0)};
    const SurfacePtr shot = frame({960, 640}, [&](SdlRenderBackend& backend) {
        backend.drawTexture(*checker, wholePicture, box(0, 0, 960, 640), kWhite);
    });
    ASSERT_NE(shot, nullptr);
    expectNear(pixelAt(shot, 240, 160), kRed, "upper left");
    expectNear(pixelAt(shot, 720, 160), kGreen, "upper right");
    expectNear(pixelAt(shot, 240, 480), kBlue, "lower left");
    expectNear(pixelAt(shot, 720, 480), kWhite, "lower right");

    const SurfacePtr tinted = frame({960, 640}, [&](SdlRenderBackend& backend) {
        backend.drawTexture(*checker, wholePicture, box(0, 0, 960, 640), {255, 0, 255, 128});
    });
    ASSERT_NE(tinted, nullptr);
    expectNear(pixelAt(tinted, 720, 480), {128, 0, 128, 255}, "white, tinted and half seen");

    // Only the lower-right square, upside down, on the upper half of the screen.
    const Quad lowerRightFlipped = {Vec2(4, 4), Vec2(8, 4), Vec2(8, 8), Vec2(4, 8)};
    const SurfacePtr square = frame({960, 640}, [&](SdlRenderBackend& backend) {
        backend.drawTexture(*checker, lowerRightFlipped, box(0, 320, 960, 640), kWhite);
    });
    ASSERT_NE(square, nullptr);
    expectNear(pixelAt(square, 480, 160), kWhite, "the square drawn");
    expectNear(pixelAt(square, 480, 480), {0, 0, 0, 255}, "below it");
}

TEST_F(SdlRenderBackendTest, APictureThatCannotBeDecodedDrawsNothing) {
    std::ifstream file(writeCheckerPng(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    bytes.resize(40); // the header survives, so the engine takes it for a picture
    RefPtr<Texture2D> broken = Texture2D::createWithData("downloaded:broken", bytes);
    ASSERT_TRUE(broken);
    const SurfacePtr shot = frame({960, 640}, [&](SdlRenderBackend& backend) {
        for (int i = 0; i < 2; ++i) {
            backend.drawTexture(*broken, {}, box(0, 0, 960, 640), kWhite);
        }
        backend.drawSolid(box(0, 0, 10, 10), kGreen);
    });
    ASSERT_NE(shot, nullptr);
    expectNear(pixelAt(shot, 480, 320), {0, 0, 0, 255}, "under the broken picture");
    expectNear(pixelAt(shot, 2, 637), kGreen, "what was drawn after it");
}

TEST_F(SdlRenderBackendTest, TextInAFontThatCannotBeOpenedDrawsNothing) {
    const SurfacePtr shot = frame({960, 640}, [](SdlRenderBackend& backend) {
        backend.drawText({"/nowhere/font.ttf", 20}, "Gold", box(0, 0, 960, 640), kWhite);
    });
    ASSERT_NE(shot, nullptr);
    expectNear(pixelAt(shot, 480, 320), {0, 0, 0, 255}, "centre");
}

TEST_F(SdlRenderBackendTest, TextIsDrawnInItsTintInsideItsBox) {
    const std::string font = test::findTestFont();
    if (font.empty()) {
        GTEST_SKIP() << "no TrueType font to test with";
    }
    const SurfacePtr shot = frame({960, 640}, [&](SdlRenderBackend& backend) {
        backend.drawText({font, 200}, "MW", box(0, 0, 480, 640), kBlue);
    });
    ASSERT_NE(shot, nullptr);
    int blue = 0;
    int outside = 0;
    for (int y = 0; y < shot->h; y += 8) {
        for (int x = 0; x < shot->w; x += 8) {
            const Color4B c = pixelAt(shot, x, y);
            if (c.b > 128 && c.r < 10 && c.g < 10) {
                ++(x < 480 ? blue : outside);
            }
        }
    }
    EXPECT_GT(blue, 100);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace eng

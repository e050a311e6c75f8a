/*
 * Checks the SDL drawing backend without a scene, by drawing quads, pictures and text into
 * off-screen outputs and reading pixels back. Most tests go through frame(), which draws between
 * beginFrame and endFrame, saves a screenshot and loads it again; others read the output itself. A
 * second group draws the same pixels from PNGs with and without an alpha channel through drawTwins
 * and compares the results with samePixels. Surfaces are converted to ARGB8888 before probing,
 * because pixelAt reads 32-bit pixels. Drawing coordinates have y up, while probes count rows from
 * the top.
 */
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

// The corners go lower left, lower right, upper right, upper left. drawTexture pairs them in that
// order with the picture's corners, so passing x0 greater than x1 mirrors the picture.
Quad box(float x0, float y0, float x1, float y1) {
    return {Vec2(x0, y0), Vec2(x1, y0), Vec2(x1, y1), Vec2(x0, y1)};
}

// Draws off screen, with no window and no SDL video, and reads frames back through
// saveScreenshot, as the game's screenshots are made.
class SdlRenderBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Smaller than a screenshot, so output and screenshot show the design area at different
        // scales.
        mBackend = SdlRenderBackend::createOffscreen(480, 320);
        ASSERT_NE(mBackend, nullptr) << SDL_GetError();
    }
    // No game loop runs here to empty the pool, so textures left to automatic release are let go
    // after each test.
    void TearDown() override { AutoreleasePool::getInstance().drain(); }

    // The frame drawn by `draw` over a `design` area, saved and loaded back.
    template <class Draw> SurfacePtr frame(Size design, Draw draw) {
        mBackend->beginFrame(design);
        draw(*mBackend);
        mBackend->endFrame();
        // Each call writes over the same file, which is loaded before the next call can replace
        // it.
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
                // For (5, 1) the index is 0 * 2 + 1 = 1, green; for (1, 5) it is 1 * 2 + 0 = 2,
                // blue.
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

// Here y is a row counted from the top, and the caller must keep both numbers inside the surface.
Color4B pixelAt(const SurfacePtr& surface, int x, int y) {
    const Uint32 value = static_cast<const Uint32*>(surface->pixels)[y * surface->pitch / 4 + x];
    Color4B c;
    SDL_GetRGBA(value, surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

// Allows each colour channel to be 3 off for rounding and leaves alpha unchecked.
void expectNear(Color4B actual, Color4B expected, const char* where) {
    EXPECT_NEAR(actual.r, expected.r, 3) << where;
    EXPECT_NEAR(actual.g, expected.g, 3) << where;
    EXPECT_NEAR(actual.b, expected.b, 3) << where;
}

TEST_F(SdlRenderBackendTest, ScreenshotsAreTheFixedSizeWithTheDesignAreaStretchedAndYUp) {
    // The box is the lower-left quarter of the design area. Stretched to 960 × 640 it fills
    // columns 0 to 479 and rows 320 to 639.
    const SurfacePtr shot = frame({480, 320}, [](SdlRenderBackend& backend) {
        backend.drawSolid(box(0, 0, 240, 160), kRed);
    });
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, SdlRenderBackend::kScreenshotWidth);
    EXPECT_EQ(shot->h, SdlRenderBackend::kScreenshotHeight);
    expectNear(pixelAt(shot, 10, 630), kRed, "lower left");
    // Only 10 pixels in from both inner edges, so a box drawn at the wrong scale would miss it.
    expectNear(pixelAt(shot, 470, 330), kRed, "just inside the lower-left quarter");
    expectNear(pixelAt(shot, 10, 10), {0, 0, 0, 255}, "upper left");
    expectNear(pixelAt(shot, 490, 630), {0, 0, 0, 255}, "lower right");
}

// A 16:9 output of 480 × 270: kept in proportion the design area is 405 × 270 from x = 37.
TEST(SdlRenderBackendFitTest, KeptProportionsDrawBarsThatNothingSpillsOnto) {
    // Unlike both the red that is drawn and the black ground, so a probe can tell the bars from
    // either.
    constexpr Color4B kBars{41, 50, 33, 255};
    const std::unique_ptr<SdlRenderBackend> backend = SdlRenderBackend::createOffscreen(480, 270);
    ASSERT_NE(backend, nullptr) << SDL_GetError();
    backend->setBarColor(kBars);
    // The scale with kept proportions is 270 / 640 = 0.421875. The box's left edge would then lie
    // at 37.5 - 200 * 0.421875, about -47, and cover the whole left bar unless it were cut off at
    // the design area.
    const struct {
        Fit fit;
        Color4B left, right;
    } cases[] = {{Fit::Exact, kRed, {0, 0, 0, 255}}, {Fit::KeepProportions, kBars, kBars}};
    for (const auto& c : cases) {
        // Set before beginFrame, so the whole frame is drawn with one fit.
        backend->setFit(c.fit);
        backend->beginFrame({960, 640});
        // Reaching past the left edge, and across the lower half.
        backend->drawSolid(box(-200, 0, 480, 320), kRed);
        backend->endFrame();
        // Taken from the output at its own 480 × 270, as a screenshot has a fixed size. Only the
        // converted copy is owned and freed here.
        SurfacePtr output(
            SDL_ConvertSurfaceFormat(backend->getOffscreenOutput(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_NE(output, nullptr);
        expectNear(pixelAt(output, 10, 250), c.left, "the left edge, low");
        expectNear(pixelAt(output, 470, 30), c.right, "the right edge, high");
        expectNear(pixelAt(output, 45, 250), kRed, "inside the left of the design area, low");
        // Row 30 is in the upper half, above the red box, so the ground inside the design area
        // must stay black and not take the bar colour.
        expectNear(pixelAt(output, 200, 30), {0, 0, 0, 255}, "the design area's empty ground");
    }
}

TEST_F(SdlRenderBackendTest, TexturesFollowTheirPixelCornersAndTakeTheTint) {
    RefPtr<Texture2D> checker = Texture2D::createWithFile(writeCheckerPng(), 2.0f);
    ASSERT_TRUE(checker);
    // Picture corners are in the picture's own pixels with y down, so (0, 8) is its lower left and
    // meets the box's lower left. The picture therefore shows upright.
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
    // White times the tint is (255, 0, 255), and an alpha of 128 over black leaves 255 * 128 / 255
    // = 128 in red and blue.
    expectNear(pixelAt(tinted, 720, 480), {128, 0, 128, 255}, "white, tinted and half seen");

    // Only the lower-right square, upside down, on the upper half of the screen.
    const Quad lowerRightFlipped = {Vec2(4, 4), Vec2(8, 4), Vec2(8, 8), Vec2(4, 8)};
    // With y up, 320 to 640 is the upper half, which is rows 0 to 319 of the screenshot. That puts
    // one probe inside the square and the other on bare ground.
    const SurfacePtr square = frame({960, 640}, [&](SdlRenderBackend& backend) {
        backend.drawTexture(*checker, lowerRightFlipped, box(0, 320, 960, 640), kWhite);
    });
    ASSERT_NE(square, nullptr);
    expectNear(pixelAt(square, 480, 160), kWhite, "the square drawn");
    expectNear(pixelAt(square, 480, 480), {0, 0, 0, 255}, "below it");
}

// A 40 × 30 picture of hard-edged stripes and a gradient (so stretching it mixes
// neighbours), saved as `name` with or without an alpha channel; every pixel fully opaque.
std::string writeBusyPng(const test::TempDirectory& dir, const std::string& name, bool alpha) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(
        0, 40, 30, alpha ? 32 : 24, alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB24));
    for (int y = 0; y < picture->h; ++y) {
        for (int x = 0; x < picture->w; ++x) {
            // The factors keep each channel within a byte: red reaches 39 * 6 = 234 and blue goes
            // down to 255 - 29 * 8 = 23. Green jumps between 20 and 230 every three columns and
            // every two rows.
            const Uint32 colour = SDL_MapRGBA(picture->format, static_cast<Uint8>(x * 6),
                                              static_cast<Uint8>((x / 3 + y / 2) % 2 ? 230 : 20),
                                              static_cast<Uint8>(255 - y * 8), 255);
            // Copies as many bytes as a pixel has, 3 or 4. A write of a whole Uint32 would run
            // into the next pixel, or past the row's end, in the 24-bit picture.
            SDL_memcpy(static_cast<Uint8*>(picture->pixels) + y * picture->pitch +
                           x * picture->format->BytesPerPixel,
                       &colour, picture->format->BytesPerPixel);
        }
    }
    const std::string path = dir.file(name);
    EXPECT_EQ(IMG_SavePNG(picture.get(), path.c_str()), 0) << IMG_GetError();
    SurfacePtr loaded(IMG_Load(path.c_str()));
    // The comparisons between twins rest on one file having an alpha channel and the other none.
    // If saving or loading changed that, they would pass without comparing two ways of drawing.
    EXPECT_EQ(loaded && loaded->format->Amask != 0, alpha) << "the PNG's alpha channel";
    return path;
}

// Both surfaces ARGB8888 of one size, no channel of a pixel more than `tolerance` apart;
// the first pixel that is when they are not.
::testing::AssertionResult samePixels(const SurfacePtr& a, const SurfacePtr& b, int tolerance = 0) {
    // A missing surface counts as a difference, so a failed load cannot pass as two equal
    // pictures.
    if (!a || !b || a->w != b->w || a->h != b->h) {
        return ::testing::AssertionFailure() << "not two pictures of one size";
    }
    for (int y = 0; y < a->h; ++y) {
        for (int x = 0; x < a->w; ++x) {
            const Color4B pa = pixelAt(a, x, y);
            const Color4B pb = pixelAt(b, x, y);
            // The tolerance is for colour only; alpha has to match exactly.
            if (std::abs(pa.r - pb.r) > tolerance || std::abs(pa.g - pb.g) > tolerance ||
                std::abs(pa.b - pb.b) > tolerance || pa.a != pb.a) {
                // The channels are turned into int so that they print as numbers and not as
                // characters.
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << "): " << int{pa.r} << ' ' << int{pa.g}
                       << ' ' << int{pa.b} << ' ' << int{pa.a} << " against " << int{pb.r} << ' '
                       << int{pb.g} << ' ' << int{pb.b} << ' ' << int{pb.a};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The full 40 × 30 picture, listed from its lower left to match the order of box().
const Quad kWholeBusy = {Vec2(0, 30), Vec2(40, 30), Vec2(40, 0), Vec2(0, 0)};
// A true rectangle at a slant: its sides (80, 40) and (-30, 60) are at right angles, as 80 * -30 +
// 40 * 60 = 0.
const Quad kTurned = {Vec2(300, 150), Vec2(380, 190), Vec2(350, 250), Vec2(270, 210)};
// The picture's lower edge runs down the left side, from (200, 150) to (200, 110), which is a
// quarter turn clockwise. Its 40 × 30 pixels become 60 wide and 40 high.
const Quad kQuarterTurned = {Vec2(200, 150), Vec2(200, 110), Vec2(260, 110), Vec2(260, 150)};

// What a picture can be drawn as at full opacity: stretched, shrunk, mirrored, tinted,
// turned (as triangles) and a quarter turned (four triangles), over a striped ground.
void drawOpaquely(RenderBackend& backend, const Texture2D& picture) {
    backend.drawSolid(box(0, 0, 480, 320), {60, 90, 120, 255});
    backend.drawSolid(box(0, 100, 480, 140), {250, 250, 0, 255});
    // Covers the whole ground, so with full opacity none of the stripes may show through in either
    // twin.
    backend.drawTexture(picture, kWholeBusy, box(0, 0, 480, 320), kWhite);
    // The corners fall between pixels, so this one also tests how partly covered edges are
    // rounded.
    backend.drawTexture(picture, kWholeBusy, box(10.3f, 10.6f, 27.1f, 23.4f), kWhite);
    // The first x is greater than the second, which mirrors the picture left to right.
    backend.drawTexture(picture, kWholeBusy, box(300, 20, 220, 80), kWhite);
    // Tinted but with alpha 255, so it still counts as opaque.
    backend.drawTexture(picture, kWholeBusy, box(20, 200, 120, 300), {200, 120, 60, 255});
    backend.drawTexture(picture, kWholeBusy, kTurned, kWhite);
    backend.drawTexture(picture, kWholeBusy, kQuarterTurned, kWhite);
}

// The same, then seen through, copied and turned.
void drawSeeThrough(RenderBackend& backend, const Texture2D& picture) {
    // The opaque drawing comes first, so that the see-through pictures have varied colours under
    // them to mix with.
    drawOpaquely(backend, picture);
    backend.drawTexture(picture, kWholeBusy, box(150, 60, 450, 160), {255, 255, 255, 128});
    backend.drawTexture(picture, kWholeBusy, kTurned, {255, 200, 255, 90});
}

// The frames a picture saved without alpha (opaque: drawn without blending at full opacity)
// and the same pixels saved with alpha (always blended) leave, each drawn twice by its own
// backend so the second frame starts from what the first left: the output at 1:1 (design
// 480 × 320) or 1:2 (960 × 640), and the screenshot at 2:1 or 1:1.
struct TwinFrames {
    // Index 0 is the picture without alpha and index 1 the one with it, here and in `shots`.
    SurfacePtr outputs[2];
    SurfacePtr shots[2];
};

template <class Draw> TwinFrames drawTwins(Size design, Draw draw) {
    test::TempDirectory dir;
    RefPtr<Texture2D> pictures[2] = {
        Texture2D::createWithFile(writeBusyPng(dir, "rgb.png", false), 2.0f),
        Texture2D::createWithFile(writeBusyPng(dir, "rgba.png", true), 2.0f)};
    TwinFrames twins;
    for (int i = 0; i < 2; ++i) {
        // A backend of its own for each picture, so that nothing kept from the first can reach the
        // second.
        const std::unique_ptr<SdlRenderBackend> backend =
            SdlRenderBackend::createOffscreen(480, 320);
        if (!backend || !pictures[i]) {
            ADD_FAILURE() << "no backend or no picture: " << SDL_GetError();
            // The surfaces stay null, which samePixels reports as a failure and does not read.
            return {};
        }
        for (int frame = 0; frame < 2; ++frame) {
            backend->beginFrame(design);
            draw(*backend, *pictures[i]);
            backend->endFrame();
        }
        const std::string path = dir.file("shot.png");
        EXPECT_TRUE(backend->saveScreenshot(path));
        SurfacePtr loaded(IMG_Load(path.c_str()));
        twins.shots[i].reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        // A converted copy, so it outlives the backend that ends with this pass of the loop.
        twins.outputs[i].reset(
            SDL_ConvertSurfaceFormat(backend->getOffscreenOutput(), SDL_PIXELFORMAT_ARGB8888, 0));
    }
    return twins;
}

// The pictures these tests load are handed to automatic release outside any frame.
class SdlRenderBackendOpaqueTest : public ::testing::Test {
protected:
    // These tests make their own backends, so of the other fixture's work only emptying the pool
    // is needed.
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

TEST_F(SdlRenderBackendOpaqueTest, OpaquePicturesLeaveTheSamePixelsAsBlendedOnes) {
    // The first size draws one to one and the second is halved on the output. Both must match
    // exactly, without any tolerance.
    for (const Size design : {Size(480, 320), Size(960, 640)}) {
        const TwinFrames twins = drawTwins(design, drawOpaquely);
        EXPECT_TRUE(samePixels(twins.outputs[0], twins.outputs[1])) << design.width << " wide";
        EXPECT_TRUE(samePixels(twins.shots[0], twins.shots[1])) << design.width << " wide";
    }
}

// SDL rounds a see-through picture with no alpha channel a step apart from one with alpha.
TEST_F(SdlRenderBackendOpaqueTest, SeeThroughOpaquePicturesAreStillBlended) {
    const TwinFrames twins = drawTwins({480, 320}, drawSeeThrough);
    EXPECT_TRUE(samePixels(twins.outputs[0], twins.outputs[1], 2));
    EXPECT_TRUE(samePixels(twins.shots[0], twins.shots[1], 2));
}

// A picture drawn tinted, see-through and turned leaves no tint, alpha or blending behind,
// in the next frame or later in the same frame: those look as on a backend that never drew
// it so.
TEST_F(SdlRenderBackendOpaqueTest, ADrawsLookDoesNotLastIntoTheNextDraws) {
    test::TempDirectory dir;
    RefPtr<Texture2D> opaque = Texture2D::createWithFile(writeBusyPng(dir, "rgb.png", false), 2.0f);
    ASSERT_TRUE(opaque);
    // Also a quarter turn clockwise, but apart from the upright pictures that `plain` draws below
    // and above it.
    const Quad quarter = {Vec2(300, 100), Vec2(300, 20), Vec2(420, 20), Vec2(420, 100)};
    // Begins by painting the whole area, which hides anything drawn earlier in the frame. What
    // `tinted` drew cannot show through, so a difference can only come from settings that it left
    // behind.
    const auto plain = [&](RenderBackend& backend) {
        backend.drawSolid(box(0, 0, 480, 320), {250, 250, 0, 255});
        backend.drawTexture(*opaque, kWholeBusy, box(0, 0, 240, 160), kWhite);
        backend.drawTexture(*opaque, kWholeBusy, box(240, 160, 480, 320), kWhite);
        backend.drawTexture(*opaque, kWholeBusy, quarter, kWhite);
    };
    // Uses the same texture as `plain`, once turned and once upright, each with its own alpha and
    // the second with a red tint.
    const auto tinted = [&](RenderBackend& backend) {
        backend.drawTexture(*opaque, kWholeBusy, quarter, {255, 255, 255, 60});
        backend.drawTexture(*opaque, kWholeBusy, box(0, 0, 240, 160), {255, 0, 0, 128});
    };
    // Returns a copy, so later frames on the same backend do not change a result already taken.
    const auto output = [](SdlRenderBackend& backend) {
        return SurfacePtr(
            SDL_ConvertSurfaceFormat(backend.getOffscreenOutput(), SDL_PIXELFORMAT_ARGB8888, 0));
    };
    // This one only ever draws `plain` and gives the frame to compare with.
    const std::unique_ptr<SdlRenderBackend> fresh = SdlRenderBackend::createOffscreen(480, 320);
    const std::unique_ptr<SdlRenderBackend> used = SdlRenderBackend::createOffscreen(480, 320);
    ASSERT_TRUE(fresh && used) << SDL_GetError();
    fresh->beginFrame({480, 320});
    plain(*fresh);
    fresh->endFrame();
    const SurfacePtr expected = output(*fresh);
    used->beginFrame({480, 320});
    tinted(*used);
    used->endFrame();
    used->beginFrame({480, 320});
    plain(*used);
    used->endFrame();
    EXPECT_TRUE(samePixels(expected, output(*used))) << "the next frame";
    // The second check puts both drawings into one frame, so a reset made only in beginFrame or
    // endFrame would not be enough.
    used->beginFrame({480, 320});
    tinted(*used);
    plain(*used);
    used->endFrame();
    EXPECT_TRUE(samePixels(expected, output(*used))) << "later in the frame";
}

// An 8 × 8 picture whose left half is see-through, in 32 bits with alpha or with a palette
// whose second colour is see-through.
std::string writeHalfSeeThroughPng(const test::TempDirectory& dir, bool palette) {
    SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(
        0, 8, 8, palette ? 8 : 32, palette ? SDL_PIXELFORMAT_INDEX8 : SDL_PIXELFORMAT_ARGB8888));
    if (palette) {
        // Index 0 is opaque red and index 1 is see-through, so the left half below is filled with
        // 1.
        const SDL_Color colours[] = {{255, 0, 0, 255}, {0, 0, 0, 0}};
        SDL_SetPaletteColors(picture->format->palette, colours, 0, 2);
    }
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            Uint8* row = static_cast<Uint8*>(picture->pixels) + y * picture->pitch;
            if (palette) {
                row[x] = x < 4 ? 1 : 0;
            } else {
                // The see-through half is still red with alpha 0, so red on the left would mean
                // that its alpha was ignored.
                reinterpret_cast<Uint32*>(row)[x] =
                    SDL_MapRGBA(picture->format, 255, 0, 0, x < 4 ? 0 : 255);
            }
        }
    }
    const std::string path = dir.file(palette ? "palette.png" : "alpha.png");
    EXPECT_EQ(IMG_SavePNG(picture.get(), path.c_str()), 0) << IMG_GetError();
    return path;
}

TEST_F(SdlRenderBackendTest, PicturesWithSeeThroughPixelsShowWhatIsUnderThem) {
    // Stretched to 960 points the halves meet at x 480, and the probes at 200 and 760 stay well
    // away from the blended middle. Blue shows on the left only if the ground is kept there.
    for (const bool palette : {false, true}) {
        RefPtr<Texture2D> picture =
            Texture2D::createWithFile(writeHalfSeeThroughPng(mDir, palette), 2.0f);
        ASSERT_TRUE(picture);
        const SurfacePtr shot = frame({960, 640}, [&](SdlRenderBackend& backend) {
            backend.drawSolid(box(0, 0, 960, 640), kBlue);
            backend.drawTexture(*picture, {Vec2(0, 8), Vec2(8, 8), Vec2(8, 0), Vec2(0, 0)},
                                box(0, 0, 960, 640), kWhite);
        });
        ASSERT_NE(shot, nullptr);
        const char* kind = palette ? "palette" : "alpha";
        SCOPED_TRACE(kind);
        expectNear(pixelAt(shot, 200, 320), kBlue, "the see-through half");
        expectNear(pixelAt(shot, 760, 320), kRed, "the opaque half");
    }
}

TEST_F(SdlRenderBackendTest, APictureThatCannotBeDecodedDrawsNothing) {
    std::ifstream file(writeCheckerPng(), std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), {});
    // The PNG signature takes 8 bytes and the header chunk 25, so 40 bytes hold both and break off
    // in what follows.
    bytes.resize(40); // the header survives, so the engine takes it for a picture
    RefPtr<Texture2D> broken = Texture2D::createWithData("downloaded:broken", bytes);
    // The texture object is still made from such data, so the failure has to be met while drawing.
    ASSERT_TRUE(broken);
    const SurfacePtr shot = frame({960, 640}, [&](SdlRenderBackend& backend) {
        // Drawn twice, since the second attempt meets whatever the first failure left behind.
        for (int i = 0; i < 2; ++i) {
            backend.drawTexture(*broken, {}, box(0, 0, 960, 640), kWhite);
        }
        // Shows that the broken picture does not stop the rest of the frame. The box covers the
        // lowest 10 rows, and row 637 is inside it.
        backend.drawSolid(box(0, 0, 10, 10), kGreen);
    });
    ASSERT_NE(shot, nullptr);
    expectNear(pixelAt(shot, 480, 320), {0, 0, 0, 255}, "under the broken picture");
    expectNear(pixelAt(shot, 2, 637), kGreen, "what was drawn after it");
}

TEST_F(SdlRenderBackendTest, TextInAFontThatCannotBeOpenedDrawsNothing) {
    const SurfacePtr shot = frame({960, 640}, [](SdlRenderBackend& backend) {
        // No font file is at this path. White text over the full area would stand out against the
        // black that is expected.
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
        // The box is the left half of the design area, so the screenshot's columns from 480 on
        // must stay free of text.
        backend.drawText({font, 200}, "MW", box(0, 0, 480, 640), kBlue);
    });
    ASSERT_NE(shot, nullptr);
    int blue = 0;
    int outside = 0;
    // Samples every eighth pixel, 120 by 80 in all, which is enough for letters of this size.
    for (int y = 0; y < shot->h; y += 8) {
        for (int x = 0; x < shot->w; x += 8) {
            const Color4B c = pixelAt(shot, x, y);
            // Blue may be as low as 129, so partly covered glyph edges count too, while red and
            // green have to stay near 0 as the tint demands.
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

// The window's pictures when a scene leaves: a picture the next scene shows stays decoded,
// one no scene shows any more is let go, and a let-go picture is decoded again and drawn
// when a later scene shows it. Drawn in software into memory, from PNG files the test
// writes, as the game's backgrounds are files of its package.
#include "OffscreenFrameTest.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "tests/engine/TempDirectory.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <initializer_list>

namespace eng {
namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class PictureReleaseTest : public OffscreenFrameTest {
protected:
    // A 40 × 40 PNG of one colour; its full path.
    std::string writePicture(const std::string& name, Color4B color) {
        SurfacePtr picture(SDL_CreateRGBSurfaceWithFormat(0, 40, 40, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(picture.get(), nullptr,
                     SDL_MapRGBA(picture->format, color.r, color.g, color.b, color.a));
        const std::string path = mDir.file(name);
        EXPECT_EQ(IMG_SavePNG(picture.get(), path.c_str()), 0) << IMG_GetError();
        return path;
    }
    // A scene showing the pictures side by side, the first centred on (100, 100), each next
    // one 100 points to its right.
    static Scene* sceneShowing(std::initializer_list<std::string> files) {
        Scene* scene = Scene::create();
        float x = 100;
        for (const std::string& file : files) {
            Sprite* sprite = Sprite::create(file);
            sprite->setPosition(x, 100);
            scene->addChild(sprite);
            x += 100;
        }
        return scene;
    }
    // The running scene leaves for `next` in one frame; then the window lets go of what is
    // unused, as it does after every frame in which a scene left.
    void leaveFor(Scene* next) {
        Director::getInstance().replaceScene(next);
        Director::getInstance().mainLoop(1.0 / 60.0);
        mBackend->releaseUnusedPictures();
    }
    bool holds(const std::string& path) const { return mBackend->holdsPicture(path); }
    // The colour drawn at design point (x, y), y up.
    Color4B shownAt(int x, int y) {
        const SurfacePtr frame = shot();
        const Uint32 value =
            static_cast<const Uint32*>(frame->pixels)[(639 - y) * frame->pitch / 4 + x];
        Color4B c;
        SDL_GetRGBA(value, frame->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
};

TEST_F(PictureReleaseTest, LeavingASceneKeepsWhatTheNextShowsAndLetsGoOfTheRest) {
    const std::string gone = writePicture("gone.png", kRed);
    const std::string shared = writePicture("shared.png", kGreen);
    const std::string next = writePicture("next.png", kBlue);
    Director::getInstance().runWithScene(sceneShowing({gone, shared}));
    draw();
    ASSERT_TRUE(holds(gone) && holds(shared));

    leaveFor(sceneShowing({shared, next}));
    EXPECT_FALSE(holds(gone)) << "no scene shows it any more";
    EXPECT_TRUE(holds(shared)) << "the next scene shows it: it must not be decoded again";
    EXPECT_FALSE(holds(next)) << "nothing has drawn it yet";
    draw();
    EXPECT_TRUE(holds(next));
}

TEST_F(PictureReleaseTest, ALetGoPictureIsDecodedAgainWhenALaterSceneShowsIt) {
    const std::string red = writePicture("red.png", kRed);
    const std::string green = writePicture("green.png", kGreen);
    Director::getInstance().runWithScene(sceneShowing({red}));
    draw();
    leaveFor(sceneShowing({green}));
    ASSERT_FALSE(holds(red));

    leaveFor(sceneShowing({red}));
    const Color4B shown = shownAt(100, 100);
    EXPECT_TRUE(holds(red));
    EXPECT_EQ(shown.r, 255);
    EXPECT_EQ(shown.g, 0);
    EXPECT_FALSE(holds(green));
}

} // namespace
} // namespace eng

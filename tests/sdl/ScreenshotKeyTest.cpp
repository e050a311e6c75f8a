/*
 * Tests how screenshots are numbered and that F12 saves one. The numbering is tried on temporary
 * directories filled with dummy files. The key test runs a whole application on headless drivers:
 * a scheduled step posts the key events and later the quit event, so the run ends by itself, and
 * the saved picture is then loaded and examined.
 */
#include "SdlTestSupport.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/sdl/ScreenshotFiles.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlHost.h"
#include "tests/engine/TempDirectory.h"

#include <SDL_image.h>
#include <fstream>
#include <gtest/gtest.h>

namespace eng {
namespace {

void touch(const std::string& path) {
    std::ofstream(path) << "x";
}

struct NumberingCase {
    std::vector<std::string> existing;
    std::string expected;
};

TEST(ScreenshotFilesTest, TheNextNumberIsOnePastTheHighestScreenshot) {
    // Gaps are not filled, so 1 and 3 lead to 4. Numbers are compared as numbers, since as text 9
    // would come after 10. In the last row neither the .jpg nor the .tmp file counts, or the
    // answer would be 3 or 6.
    const std::vector<NumberingCase> cases = {
        {{}, "screenshot-1.png"},
        {{"screenshot-1.png"}, "screenshot-2.png"},
        {{"screenshot-1.png", "screenshot-3.png"}, "screenshot-4.png"},
        {{"screenshot-9.png", "screenshot-10.png"}, "screenshot-11.png"},
        {{"screenshot-0.png", "screenshot-x.png", "screenshot-2.jpg", "screenshot-.png",
          "settings.plist", "screenshot-5.png.tmp"},
         "screenshot-1.png"},
    };
    for (const NumberingCase& c : cases) {
        test::TempDirectory dir;
        for (const std::string& name : c.existing) {
            touch(dir.file(name));
        }
        EXPECT_EQ(nextScreenshotPath(dir.dir()), dir.dir() + c.expected)
            << "after " << testing::PrintToString(c.existing);
    }
    // A directory that does not exist counts as an empty one.
    EXPECT_EQ(nextScreenshotPath("/nonexistent/dir/"), "/nonexistent/dir/screenshot-1.png");
}

// A game of one red screen that, once a few frames are on screen, presses and releases F12
// and then closes the window.
class RedScreenApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        GLView* view = GLView::createWithRect("F12", Rect(0, 0, 480, 320));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create({255, 0, 0, 255}));
        scene->schedule([this](float) { step(); }, 0, "script");
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void step() {
        ++mFrames;
        // The key goes in at step 3 and the quit event at step 6, which leaves frames in between
        // for the picture to be saved before the window closes.
        if (mFrames == 3) {
            pushKey(SDL_KEYDOWN);
            pushKey(SDL_KEYUP);
        }
        if (mFrames == 6) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
    }
    static void pushKey(Uint32 type) {
        SDL_Event key{};
        key.type = type;
        key.key.type = type;
        key.key.keysym.sym = SDLK_F12;
        SDL_PushEvent(&key);
    }
    int mFrames = 0;
};

TEST(ScreenshotKeyTest, ReleasingF12SavesTheFrameOnScreenAsTheNextScreenshot) {
    test::useHeadlessSdlDrivers();
    test::TempDirectory dir;
    // With number 4 taken, the one expected picture is number 5, and a second one from the same
    // press would show up as number 6.
    touch(dir.file("screenshot-4.png"));
    FileUtils::getInstance().setWritablePath(dir.dir());
    RedScreenApp app;
    EXPECT_EQ(runWindowed(app), 0);
    FileUtils::getInstance().setWritablePath("");

    EXPECT_FALSE(std::filesystem::exists(dir.file("screenshot-6.png"))) << "one picture per press";
    SurfacePtr shot(IMG_Load(dir.file("screenshot-5.png").c_str()));
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    // The window was asked for at 480 × 320, so this size shows that the picture does not simply
    // copy the window's.
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 640);
    SurfacePtr pixels(SDL_ConvertSurfaceFormat(shot.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    ASSERT_NE(pixels, nullptr);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    // The pixel at column 480 of row 320, the middle of the picture.
    SDL_GetRGBA(static_cast<const Uint32*>(pixels->pixels)[320 * pixels->pitch / 4 + 480],
                pixels->format, &r, &g, &b, &a);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
    EXPECT_EQ(b, 0);
}

} // namespace
} // namespace eng

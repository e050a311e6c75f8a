// The window on SDL's dummy video driver: the keys and game-controller events the host
// turns into engine keys, F11 and Alt+Enter switching full screen, F10 keeping the
// picture's proportions with clicks mapped through the bars, the window's size, full-screen
// state and fit kept in window.plist between runs, and the title and icon of its look.
#include "SdlTestSupport.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowIcon.h"
#include "engine/sdl/WindowSettings.h"
#include "tests/engine/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace eng {
namespace {

// A press and its release: an event of each type (the union's `type`, which every kind of
// event shares), filled in by `fill`, which is told whether it is the press.
template <class Fill> void pushPressAndRelease(Uint32 press, Uint32 release, Fill fill) {
    // Both events are queued before the caller returns, press first, so one step of a script makes
    // a whole tap. Press without release would leave nothing in the lists that record releases.
    for (const Uint32 type : {press, release}) {
        // Zeroed, so a field that `fill` leaves alone is 0 and not garbage.
        SDL_Event event{};
        event.type = type;
        fill(event, type == press);
        SDL_PushEvent(&event);
    }
}

// The modifier travels inside the key event, on the press and the release alike. No separate event
// for the Alt key itself is pushed.
void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    pushPressAndRelease(SDL_KEYDOWN, SDL_KEYUP, [&](SDL_Event& event, bool) {
        event.key.keysym.sym = sym;
        event.key.keysym.mod = mod;
    });
}

// Uses the same controller id, 3, as pushStick, so buttons and stick appear to come from one pad.
void pushPadButton(Uint8 button) {
    pushPressAndRelease(SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP,
                        [&](SDL_Event& event, bool) {
                            event.cbutton.which = 3;
                            event.cbutton.button = button;
                        });
}

// One motion event with no counterpart: a stick is let go only by pushing 0 for the same axis.
// SDL's range is -32768 to 32767, and negative is left or up.
void pushStick(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = axis;
    event.caxis.value = value;
    SDL_PushEvent(&event);
}

// Points are window pixels with y down. Giving the release its own point makes a drag without any
// motion event between the two.
void pushClick(int downX, int downY, int upX, int upY) {
    pushPressAndRelease(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, [&](SDL_Event& event, bool down) {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = down ? downX : upX;
        event.button.y = down ? downY : upY;
    });
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's pixels.
// The press and the release share one finger id, which is what ties them into one touch.
void pushFingerTap(float x, float y) {
    pushPressAndRelease(SDL_FINGERDOWN, SDL_FINGERUP, [&](SDL_Event& event, bool) {
        event.tfinger.fingerId = 7;
        event.tfinger.x = x;
        event.tfinger.y = y;
    });
}

// Null if the director has no view or one of another kind. The callers use the result unchecked,
// so call it only from a script's step, once the launch has set the view.
SdlWindow* window() {
    return dynamic_cast<SdlWindow*>(Director::getInstance().getOpenGLView());
}

// A game of one empty screen that records the keys released and where touches begin and
// end and, frame by frame, runs the steps it was given (step i on frame i + 2, so the window
// is on screen), then closes.
class ScriptedApp : public Application {
public:
    explicit ScriptedApp(std::vector<std::function<void()>> steps) : mSteps(std::move(steps)) {}

    // Asks for a 480 × 320 window on a 960 × 640 design, so at that size one window pixel is two
    // design points. A size saved by an earlier run takes the place of the one asked for here.
    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        GLView* view = GLView::createWithRect("Input", Rect(0, 0, 480, 320));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        // Read before the first frame, since the launch is the moment whose size matters to the
        // test.
        drawableAtLaunch = view->getDrawableSize();
        EventListenerKeyboard* keys = EventListenerKeyboard::create();
        keys->onKeyReleased = [this](KeyCode key, Event*) {
            released.push_back(key);
        };
        director.getEventDispatcher().addEventListenerWithFixedPriority(keys, -1);
        EventListenerTouchOneByOne* touches = EventListenerTouchOneByOne::create();
        touches->onTouchBegan = [this](Touch* touch, Event*) {
            began.push_back(touch->getLocation());
            // True takes the touch, so that its end is reported to onTouchEnded as well.
            return true;
        };
        touches->onTouchEnded = [this](Touch* touch, Event*) {
            ended.push_back(touch->getLocation());
        };
        director.getEventDispatcher().addEventListenerWithFixedPriority(touches, -1);
        Scene* scene = Scene::create();
        scene->schedule([this](float) { step(); }, 0, "script");
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    // Releases in the order they arrived. A key the window keeps for itself must be absent from
    // here.
    std::vector<KeyCode> released;
    std::vector<Vec2> began;
    std::vector<Vec2> ended;
    Size drawableAtLaunch;

private:
    // Counts its own calls. With two steps, calls 0 and 1 wait, calls 2 and 3 run the steps and
    // call 4 asks to quit. The quit is queued after whatever the last step pushed, so those events
    // are still handled before the window closes.
    void step() {
        const std::size_t at = mFrames++;
        if (at < 2) {
            return;
        }
        if (at - 2 < mSteps.size()) {
            mSteps[at - 2]();
            return;
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    std::vector<std::function<void()>> mSteps;
    std::size_t mFrames = 0;
};

// Each test gets its own temporary directory as the writable path, where window.plist is kept.
// Runs within one test therefore share their settings, while separate tests do not.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useHeadlessSdlDrivers();
        FileUtils::getInstance().setWritablePath(mDir.dir());
    }
    // FileUtils is one instance for the whole process, so this test's directory must not stay set
    // once mDir is gone.
    void TearDown() override { FileUtils::getInstance().setWritablePath(""); }

    // One whole run of the window, from launch to quit. Calling it twice in a test is like closing
    // the game and opening it again, with only window.plist carried over.
    std::vector<KeyCode> play(std::vector<std::function<void()>> steps) {
        ScriptedApp app(std::move(steps));
        EXPECT_EQ(runWindowed(app), 0);
        return app.released;
    }
    // The touches' design points, begun and ended.
    std::pair<std::vector<Vec2>, std::vector<Vec2>>
    touch(std::vector<std::function<void()>> steps) {
        ScriptedApp app(std::move(steps));
        EXPECT_EQ(runWindowed(app), 0);
        // The steps passed here push no key other than F10, so anything recorded would be an F10
        // that got through.
        EXPECT_TRUE(app.released.empty()) << "the game never sees F10";
        return {app.began, app.ended};
    }

    test::TempDirectory mDir;
};

TEST_F(DesktopInputTest, KeysAndGamepadButtonsBecomeTheEngineKeys) {
    const std::vector<KeyCode> released = play({
        [] {
            pushKey(SDLK_ESCAPE);
            pushKey(SDLK_BACKSPACE);
            pushKey(SDLK_AC_BACK);
            pushKey(SDLK_TAB);
            pushKey(SDLK_p);
            pushKey(SDLK_z);
            pushKey(SDLK_F1);
            pushKey(SDLK_F9);
            pushKey(SDLK_KP_ENTER);
            pushKey(SDLK_SPACE);
            // Has no entry in the expected list: a key without an engine counterpart is dropped.
            pushKey(SDLK_LSHIFT);
        },
        [] {
            pushPadButton(SDL_CONTROLLER_BUTTON_A);
            pushPadButton(SDL_CONTROLLER_BUTTON_B);
            pushPadButton(SDL_CONTROLLER_BUTTON_X);
            pushPadButton(SDL_CONTROLLER_BUTTON_START);
            pushPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            pushPadButton(SDL_CONTROLLER_BUTTON_Y);
            // Dropped as well, like the left Shift above.
            pushPadButton(SDL_CONTROLLER_BUTTON_GUIDE);
        },
        // Pushed, held further, let back half way, let go, pushed up: two steps.
        [] {
            // The further push to 32000 must not repeat PadRight, so the four values on this axis
            // give one entry. PadUp is expected too, although LEFTY is never brought back to 0.
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 25000);
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 32000);
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 12000);
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 0);
            pushStick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
            // The right stick gives no key.
            pushStick(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
        },
    });
    // Compared whole and in order, so a repeated, missing or swapped key fails. The keypad's Enter
    // arrives as the plain Enter.
    const std::vector<KeyCode> expected = {
        KeyCode::Escape, KeyCode::Backspace, KeyCode::Back,  KeyCode::Tab,      KeyCode::P,
        KeyCode::Z,      KeyCode::F1,        KeyCode::F9,    KeyCode::Enter,    KeyCode::Space,
        KeyCode::PadA,   KeyCode::PadB,      KeyCode::PadX,  KeyCode::PadStart, KeyCode::PadLeft,
        KeyCode::PadY,   KeyCode::PadRight,  KeyCode::PadUp,
    };
    EXPECT_EQ(released, expected);
}

TEST_F(DesktopInputTest, F11AndAltEnterSwitchFullScreenUnseenByTheGame) {
    std::vector<bool> fullScreen;
    // Reads the state in a step of its own, because a pushed key only waits in the queue until the
    // step that pushed it has returned.
    auto record = [&fullScreen] {
        fullScreen.push_back(window()->isFullScreen());
    };
    const std::vector<KeyCode> released = play({
        record,
        [] { pushKey(SDLK_F11); },
        record,
        [] { pushKey(SDLK_RETURN, KMOD_LALT); },
        record,
        [] { pushKey(SDLK_RETURN); },
    });
    // At the start, after F11, and after Alt+Enter: either shortcut undoes the other.
    EXPECT_EQ(fullScreen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::Enter}) << "only the plain Enter";
}

TEST_F(DesktopInputTest, TheWindowKeepsItsSizeAndFullScreenBetweenRuns) {
    const std::string path = mDir.file("window.plist");
    play({[] {
        pushKey(SDLK_F11);
    }});
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{480, 320, true}))
        << "the windowed size is kept while full screen";

    // The second run reads the file the first one left. Its first step looks before any key is
    // pushed, so the state can only come from that file.
    std::vector<bool> fullScreen;
    play({
        [&fullScreen] { fullScreen.push_back(window()->isFullScreen()); },
        [] { pushKey(SDLK_F11); },
        [] { SDL_SetWindowSize(SDL_GetWindowFromID(window()->getWindowId()), 640, 400); },
    });
    // The resize follows the F11 that leaves full screen, so 640 × 400 is a windowed size and is
    // the one saved.
    EXPECT_EQ(fullScreen, std::vector<bool>{true}) << "the second run starts full screen";
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{640, 400, false}));
}

// The game picks its pictures' package from the drawable's size as it launches, so the
// window must already have the size the last run left.
TEST_F(DesktopInputTest, TheLaunchSeesTheSavedWindowSize) {
    // Differs from the 480 × 320 the app asks for, so a match below can only come from the file.
    ASSERT_TRUE(writeWindowSettings(mDir.file("window.plist"), {1280, 800, false, false}));
    // With no steps the run still starts, draws its first frames and quits on the third call of
    // step().
    ScriptedApp app({});
    EXPECT_EQ(runWindowed(app), 0);
    EXPECT_EQ(app.drawableAtLaunch, Size(1280, 800));
}

void expectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected,
                  const char* what) {
    // Stops the helper before the loop could index past the shorter list. It ends only this
    // helper, and the test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << what << ", touch " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << what << ", touch " << i;
    }
}

// 960 × 540 (16:9): kept in proportion the picture is 810 × 540, from x = 75 to 885, so a
// window pixel is kScale design points and the picture's x = 75 + 805 is design x = 805 × kScale.
constexpr float kScale = 960.0f / 810.0f;

// Three runs over one directory: stretched, then F10 pressed, then the kept fit read back and
// switched off. Each relies on the settings the run before it saved.
TEST_F(DesktopInputTest, F10KeepsProportionsWithClicksMappedThroughTheBars) {
    const std::string path = mDir.file("window.plist");
    // Has a step to itself, ahead of the clicks, so the new size is in force when they are mapped.
    auto wide = [] {
        SDL_SetWindowSize(SDL_GetWindowFromID(window()->getWindowId()), 960, 540);
    };
    // The same five touches serve both fits. The finger taps repeat the bar and picture clicks as
    // fractions of the window: 0.25 of 540 is row 135.
    auto clicks = [] {
        pushClick(40, 270, 40, 270);      // the left bar
        pushClick(480, 135, 480, 135);    // the picture
        pushClick(880, 270, 900, 270);    // from the picture's right edge onto the right bar
        pushFingerTap(40.0f / 960, 0.5f); // the left bar
        pushFingerTap(0.5f, 0.25f);       // the picture
    };
    const auto stretched = touch({wide, clicks});
    // The window is as wide as the design, so x is unchanged. Row 135 is 135 × 640 / 540 = 160
    // points from the top, which is design y 480.
    expectPoints(stretched.first, {{40, 320}, {480, 480}, {880, 320}, {40, 320}, {480, 480}},
                 "stretched, the whole window is the picture");
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{960, 540, false, false}));

    // Needs no resize: the window opens at the 960 × 540 saved by the run above.
    const auto kept = touch({[] { pushKey(SDLK_F10); }, clicks});
    // The two touches on the left bar are gone, leaving three of five. Pixel 880 is 805 into the
    // picture, about design x 954.1, just inside the 960.
    expectPoints(kept.first, {{480, 480}, {805 * kScale, 320}, {480, 480}},
                 "a click or finger on a bar is not a touch");
    // The release at pixel 900 maps to about 977.8, past the design's right edge: an end is
    // reported where it happened and not pulled back onto the picture.
    expectPoints(kept.second, {{480, 480}, {825 * kScale, 320}, {480, 480}},
                 "a touch that moves onto a bar still ends");
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{960, 540, false, true}));

    std::vector<bool> keeps;
    touch({
        [&keeps] { keeps.push_back(window()->keepsProportions()); },
        [] { pushKey(SDLK_F10); },
        [&keeps] { keeps.push_back(window()->keepsProportions()); },
    });
    EXPECT_EQ(keeps, (std::vector<bool>{true, false})) << "remembered, then switched back";
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{960, 540, false, false}));
}

TEST_F(DesktopInputTest, TheTitleBarShowsTheLooksTitleNotTheSurfacesName) {
    struct Case {
        // The second case has an empty look, for which the title falls back to the view's name.
        WindowLook look;
        const char* title;
    } cases[] = {{{"Nugget Rush", "no-such-icon.png"}, "Nugget Rush"}, {{}, "Input"}};
    for (const Case& c : cases) {
        std::string title;
        std::string name;
        ScriptedApp app({[&] {
            // Copied into strings of the test while the window exists, since the checks come after
            // it has closed.
            title = SDL_GetWindowTitle(SDL_GetWindowFromID(window()->getWindowId()));
            name = window()->getViewName();
        }});
        EXPECT_EQ(runWindowed(app, c.look), 0) << "a missing icon does not stop the window";
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(name, "Input");
    }
}

TEST(WindowIconTest, TheIconLoadsFromTheAssetPackage) {
    if (!std::filesystem::is_regular_file(std::string(NR_TEST_ASSETS) + "/MainGame.plist")) {
        GTEST_SKIP() << "the icon is built into the asset package";
    }
    test::useHeadlessSdlDrivers();
    // The icon is named by a relative path, so the root has to be set before the load.
    FileUtils::getInstance().setSearchRoot(NR_TEST_ASSETS);
    const SurfacePtr icon = loadWindowIcon("icon/nugget-rush.png");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->w, 256);
    EXPECT_EQ(icon->h, 256);
    // A missing file gives null, which is how the window can open without its icon.
    EXPECT_EQ(loadWindowIcon("icon/missing.png"), nullptr);
    FileUtils::getInstance().setSearchRoot("");
}

TEST(WindowSettingsTest, OnlyAWholeFileInRangeIsTaken) {
    test::TempDirectory dir;
    const std::string path = dir.file("window.plist");
    EXPECT_EQ(readWindowSettings(path), std::nullopt) << "missing";
    // The two flags hold opposite values in each case, so a mix-up between them would show.
    for (const WindowSettings& settings :
         {WindowSettings{1280, 800, true, false}, WindowSettings{1280, 800, false, true}}) {
        ASSERT_TRUE(writeWindowSettings(path, settings));
        EXPECT_EQ(readWindowSettings(path), settings);
    }
    // As an earlier version wrote it.
    std::ofstream(path) << "<plist><dict><key>width</key><integer>900</integer><key>height</key>"
                           "<integer>600</integer><key>full_screen</key><integer>1</integer>"
                           "</dict></plist>";
    // The file has no entry for the fit, which reads as not keeping proportions instead of
    // spoiling the rest.
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{900, 600, true, false}));
    // One side at zero, one just under the minimum and one just over the maximum, each beside a
    // side that is in range.
    const struct {
        int width;
        int height;
    } broken[] = {{0, 640}, {960, kWindowSideMin - 1}, {kWindowSideMax + 1, 640}};
    for (const auto& size : broken) {
        // Writing does not check the range, so the refusal tested here is the reader's.
        ASSERT_TRUE(writeWindowSettings(path, {size.width, size.height, false}));
        EXPECT_EQ(readWindowSettings(path), std::nullopt) << size.width << " x " << size.height;
    }
    // Opening replaces the old contents, and the temporary stream closes at the end of the
    // statement, so the cut-off text is on disk before it is read.
    std::ofstream(path) << "<plist><dict><key>width</key><integer>900";
    EXPECT_EQ(readWindowSettings(path), std::nullopt) << "truncated";
}

} // namespace
} // namespace eng

// The window's desktop input on SDL's dummy video driver: the keys and game-controller
// events the host turns into engine keys, F11 and Alt+Enter switching full screen, and the
// window's size and full-screen state kept in window.plist between runs.
#include "SdlTestSupport.h"
#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowSettings.h"
#include "tests/engine/TempDirectory.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace eng {
namespace {

void pushKey(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    for (const Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event key{};
        key.type = type;
        key.key.type = type;
        key.key.keysym.sym = sym;
        key.key.keysym.mod = mod;
        SDL_PushEvent(&key);
    }
}

// Queues a full press, down then up, since the script records keys on release. SDL copies each
// event into its queue, so the local variable may go out of scope at once.
void pushPadButton(Uint8 button) {
    for (const Uint32 type : {Uint32{SDL_CONTROLLERBUTTONDOWN}, Uint32{SDL_CONTROLLERBUTTONUP}}) {
        SDL_Event event{};
        event.type = type;
        event.cbutton.type = type;
        // The same made-up controller id as in pushStick, so buttons and stick appear to come from
        // one pad.
        event.cbutton.which = 3;
        event.cbutton.button = button;
        SDL_PushEvent(&event);
    }
}

// Queues a single position and no return to the centre; a caller that wants the stick let go must
// push 0 itself.
void pushStick(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = 3;
    event.caxis.axis = axis;
    event.caxis.value = value;
    SDL_PushEvent(&event);
}

// Only useful inside a step, once the app has given the director its view. The cast gives null if
// that view is not an SdlWindow.
SdlWindow* window() {
    return dynamic_cast<SdlWindow*>(Director::getInstance().getOpenGLView());
}

// A game of one empty screen that records the keys released and, frame by frame, runs the
// steps it was given (step i on frame i + 2, so the window is on screen), then closes.
class ScriptedApp : public Application {
public:
    explicit ScriptedApp(std::vector<std::function<void()>> steps) : mSteps(std::move(steps)) {}

    bool applicationDidFinishLaunching() override {
        Director& director = Director::getInstance();
        // The starting window size, which the settings test expects to find saved as 480 x 320;
        // change both together.
        GLView* view = GLView::createWithRect("Input", Rect(0, 0, 480, 320));
        view->setDesignResolutionSize(960, 640, ResolutionPolicy::ExactFit);
        director.setOpenGLView(view);
        EventListenerKeyboard* keys = EventListenerKeyboard::create();
        // The listener writes into this app, which is safe to capture because play() keeps it
        // alive until runWindowed has returned.
        keys->onKeyReleased = [this](KeyCode key, Event*) {
            released.push_back(key);
        };
        director.getEventDispatcher().addEventListenerWithFixedPriority(keys, -1);
        Scene* scene = Scene::create();
        // Interval 0 calls step() on every frame, which the one-step-per-frame script relies on.
        scene->schedule([this](float) { step(); }, 0, "script");
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::vector<KeyCode> released;

private:
    void step() {
        // Takes the count before raising it: frames 0 and 1 pass idle and frame 2 runs step 0.
        // With three steps, frames 2 to 4 run them and frame 5 asks to quit.
        const std::size_t at = mFrames++;
        if (at < 2) {
            return;
        }
        if (at - 2 < mSteps.size()) {
            mSteps[at - 2]();
            return;
        }
        // Queued one frame after the last step, so the events that step pushed are ahead of the
        // quit in the queue.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    std::vector<std::function<void()>> mSteps;
    std::size_t mFrames = 0;
};

class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::useHeadlessSdlDrivers();
        // Must come before the first run, so that window.plist is read from and written to this
        // test's own directory and not left over from another test.
        FileUtils::getInstance().setWritablePath(mDir.dir());
    }
    // Runs before mDir is destroyed, so the file utilities do not keep pointing at a removed
    // directory.
    void TearDown() override { FileUtils::getInstance().setWritablePath(""); }

    // Plays one whole run, from launch to closed window. Calling it twice in a test therefore acts
    // as a restart with the same saved settings.
    std::vector<KeyCode> play(std::vector<std::function<void()>> steps) {
        ScriptedApp app(std::move(steps));
        EXPECT_EQ(runWindowed(app), 0);
        return app.released;
    }

    test::TempDirectory mDir;
};

TEST_F(DesktopInputTest, KeysAndGamepadButtonsBecomeTheGameKeys) {
    const std::vector<KeyCode> released = play({
        [] {
            pushKey(SDLK_BACKSPACE);
            pushKey(SDLK_TAB);
            pushKey(SDLK_p);
            pushKey(SDLK_d);
            pushKey(SDLK_F1);
            pushKey(SDLK_SPACE);
        },
        [] {
            pushPadButton(SDL_CONTROLLER_BUTTON_A);
            pushPadButton(SDL_CONTROLLER_BUTTON_B);
            pushPadButton(SDL_CONTROLLER_BUTTON_X);
            pushPadButton(SDL_CONTROLLER_BUTTON_START);
            pushPadButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
            // Y has no key of its own: six buttons are pushed here but only five keys are expected
            // from them.
            pushPadButton(SDL_CONTROLLER_BUTTON_Y);
        },
        // Pushed, held further, let back half way, let go, pushed up: two steps.
        [] {
            // Of these four positions only the first gives a Right; 32000 does not repeat it, and
            // neither 12000 nor 0 adds a key.
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 25000);
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 32000);
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 12000);
            pushStick(SDL_CONTROLLER_AXIS_LEFTX, 0);
            // SDL counts the vertical axis downwards, so a negative value is a push up.
            pushStick(SDL_CONTROLLER_AXIS_LEFTY, -30000);
            // The right stick is expected to give nothing, so Up stays the last key.
            pushStick(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
        },
    });
    const std::vector<KeyCode> expected = {
        KeyCode::Back,  KeyCode::Tab,   KeyCode::P,    KeyCode::D, KeyCode::F1,
        KeyCode::Space, KeyCode::PadA,  KeyCode::Back, KeyCode::D, KeyCode::P,
        KeyCode::Left,  KeyCode::Right, KeyCode::Up,
    };
    EXPECT_EQ(released, expected);
}

TEST_F(DesktopInputTest, F11AndAltEnterSwitchFullScreenUnseenByTheGame) {
    std::vector<bool> fullScreen;
    // Runs as a step of its own between the key presses, because a pushed key has no effect until
    // the host has handled the queue.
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
    EXPECT_EQ(fullScreen, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(released, std::vector<KeyCode>{KeyCode::Enter}) << "only the plain Enter";
}

TEST_F(DesktopInputTest, TheWindowKeepsItsSizeAndFullScreenBetweenRuns) {
    const std::string path = mDir.file("window.plist");
    // The run ends while still full screen, so the file must hold the flag together with the
    // earlier windowed size.
    play({[] {
        pushKey(SDLK_F11);
    }});
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{480, 320, true}))
        << "the windowed size is kept while full screen";

    std::vector<bool> fullScreen;
    play({
        [&fullScreen] { fullScreen.push_back(window()->isFullScreen()); },
        [] { pushKey(SDLK_F11); },
        [] { SDL_SetWindowSize(SDL_GetWindowFromID(window()->getWindowId()), 640, 400); },
    });
    EXPECT_EQ(fullScreen, std::vector<bool>{true}) << "the second run starts full screen";
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{640, 400, false}));
}

TEST(WindowSettingsTest, OnlyAWholeFileInRangeIsTaken) {
    test::TempDirectory dir;
    const std::string path = dir.file("window.plist");
    EXPECT_EQ(readWindowSettings(path), std::nullopt) << "missing";
    ASSERT_TRUE(writeWindowSettings(path, {1280, 800, true}));
    EXPECT_EQ(readWindowSettings(path), (WindowSettings{1280, 800, true}));
    // Each pair has one bad side and one ordinary one, so a single side out of range must be
    // enough to refuse the file. Two of them sit just one outside the limits.
    const struct {
        int width;
        int height;
    } broken[] = {{0, 640}, {960, kWindowSideMin - 1}, {kWindowSideMax + 1, 640}};
    for (const auto& size : broken) {
        // Writing succeeds even for sizes out of range; the limits are enforced on reading.
        ASSERT_TRUE(writeWindowSettings(path, {size.width, size.height, false}));
        EXPECT_EQ(readWindowSettings(path), std::nullopt) << size.width << " x " << size.height;
    }
    // The temporary stream replaces the old file and closes at the end of this statement, so the
    // text is on disk before the read. The width of 900 is in range, so only the broken structure
    // can cause the refusal.
    std::ofstream(path) << "<plist><dict><key>width</key><integer>900";
    EXPECT_EQ(readWindowSettings(path), std::nullopt) << "truncated";
}

} // namespace
} // namespace eng

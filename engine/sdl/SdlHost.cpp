// The desktop main loop. In order:
//   1. SDL keys and gamepad buttons as the engine's keys (keyFor, padButtonFor): the letters,
//      F1 to F9, Escape, Backspace, the back button, Enter, Space, Tab, the arrows; A, B, X, Y,
//      Start and the d-pad.
//   2. EventPump: mouse, fingers, keys, window events, game controllers and their sticks
//      become touches, keys and the app's background and foreground; the F10, F11 and F12
//      toggles and screenshots.
//   3. The frame loop and the shutdown (runFrames, shutDown).
//   4. runWindowed: start-up, the window's stored settings, the loop, and back down.
#include "engine/sdl/SdlHost.h"

#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/sdl/ReturnedMemory.h"
#include "engine/sdl/ScreenshotFiles.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowSettings.h"

#include <SDL_image.h>
#include <algorithm>
#include <map>
#include <optional>

namespace eng {

namespace {

// Caps the time one frame may report: after a two-second stall the game advances by 1/15 s instead
// of leaping ahead.
constexpr double kLongestFrame = 1.0 / 15.0;

// Looked up afresh at each use, because the director may have no view or one of another kind; the
// cast gives null in both cases, and callers must test for it.
SdlWindow* currentWindow() {
    return dynamic_cast<SdlWindow*>(Director::getInstance().getOpenGLView());
}

// F10, F11 and F12 never get here: they are the window's own (EventPump::handleKey).
std::optional<KeyCode> keyFor(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        return letterKey(key - SDLK_a);
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return functionKey(key - SDLK_F1 + 1);
    }
    switch (key) {
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_AC_BACK:
        return KeyCode::Back;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    default:
        return std::nullopt;
    }
}

std::optional<KeyCode> padButtonFor(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return KeyCode::PadA;
    case SDL_CONTROLLER_BUTTON_B:
        return KeyCode::PadB;
    case SDL_CONTROLLER_BUTTON_X:
        return KeyCode::PadX;
    case SDL_CONTROLLER_BUTTON_Y:
        return KeyCode::PadY;
    case SDL_CONTROLLER_BUTTON_START:
        return KeyCode::PadStart;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return KeyCode::PadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return KeyCode::PadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return KeyCode::PadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return KeyCode::PadRight;
    default:
        return std::nullopt;
    }
}

template <class MouseEvent> Vec2 windowPoint(const MouseEvent& mouse) {
    return {static_cast<float>(mouse.x), static_cast<float>(mouse.y)};
}

// A stick push has no release event of its own, so both halves of the key press are queued
// together; otherwise the key would seem held.
void queueKeyTap(KeyCode key) {
    Director::getInstance().queueKey(key, true);
    Director::getInstance().queueKey(key, false);
}

// The left stick is a second d-pad: one press of its direction each time it is pushed past
// kStickPushed along an axis, and again only once it has come back within kStickRest.
constexpr int kStickPushed = 20000;
constexpr int kStickRest = 8000;

struct StickAxis {
    int direction = 0; // -1, 0 or +1: where it was last pushed and not yet let back
};

// Turns SDL events into the director's input and the app's background/foreground calls.
class EventPump {
public:
    // Keeps a reference, so the application must outlive the pump.
    explicit EventPump(Application& app) : mApp(app) {}

    // False once the window has been closed.
    bool handle(const SDL_Event& event);

private:
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    void handleControllerDevice(const SDL_ControllerDeviceEvent& device);
    void handleControllerAxis(const SDL_ControllerAxisEvent& axis);
    void setBackground(bool background);

    Application& mApp;
    // Opened as they are plugged in (SDL announces those present at start too), by
    // instance id.
    std::map<SDL_JoystickID, GameControllerPtr> mControllers;
    // Keyed by controller and axis, so two pads, or the two axes of one stick, step independently.
    std::map<std::pair<SDL_JoystickID, Uint8>, StickAxis> mSticks;
    // Enter went down with Alt held: its release toggles full screen instead.
    bool mAltEnterDown = false;
    // True from a queued Began to its Ended; motion outside that span is not a touch and is
    // dropped.
    bool mMouseDown = false;
    // The finger being followed; empty when there is none.
    std::optional<SDL_FingerID> mFinger;
    // The last state told to the application, whether it came from a window event or an app event.
    bool mInBackground = false;
};

bool EventPump::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
        handleFinger(event);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handleKey(event.key);
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        handleControllerDevice(event.cdevice);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (const std::optional<KeyCode> button = padButtonFor(event.cbutton.button)) {
            Director::getInstance().queueKey(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
        }
        break;
    case SDL_CONTROLLERAXISMOTION:
        handleControllerAxis(event.caxis);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        setBackground(true);
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        setBackground(false);
        break;
    default:
        break;
    }
    return true;
}

void EventPump::handleMouse(const SDL_Event& event) {
    SdlWindow* window = currentWindow();
    // Touch screens also send mouse events; their finger events already count.
    if (!window || event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    Director& director = Director::getInstance();
    if (event.type == SDL_MOUSEMOTION) {
        if (mMouseDown) {
            director.queueTouch(TouchPhase::Moved,
                                window->toDesignPoint(windowPoint(event.motion)));
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    const Vec2 point = windowPoint(event.button);
    // A press on a bar touches nothing; a touch that moves out onto one ends there as usual.
    if (down == mMouseDown || (down && !window->isOnPicture(point))) {
        return;
    }
    mMouseDown = down;
    director.queueTouch(down ? TouchPhase::Began : TouchPhase::Ended, window->toDesignPoint(point));
}

// One finger at a time, like the mouse: the first finger down is followed until it lifts.
void EventPump::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    SdlWindow* window = currentWindow();
    if (!window) {
        return;
    }
    const Vec2 point = window->fromFractions(finger.x, finger.y);
    if (event.type == SDL_FINGERDOWN) {
        if (mFinger || mMouseDown || !window->isOnPicture(point)) {
            return;
        }
        mFinger = finger.fingerId;
    } else if (mFinger != finger.fingerId) {
        return;
    }
    const Vec2 location = window->toDesignPoint(point);
    TouchPhase phase = TouchPhase::Moved;
    if (event.type == SDL_FINGERDOWN) {
        phase = TouchPhase::Began;
    } else if (event.type == SDL_FINGERUP) {
        phase = TouchPhase::Ended;
        mFinger.reset();
    }
    Director::getInstance().queueTouch(phase, location);
}

void saveScreenshot() {
    SdlWindow* window = currentWindow();
    // The backend is asked for only once the window is known to be open.
    if (!window || !window->isOpen()) {
        return;
    }
    const std::string path = nextScreenshotPath(FileUtils::getInstance().getWritablePath());
    if (window->getSdlRenderBackend()->saveScreenshot(path)) {
        SDL_Log("Screenshot saved as %s", path.c_str());
    }
}

void toggleFullScreen() {
    if (SdlWindow* window = currentWindow()) {
        window->setFullScreen(!window->isFullScreen());
    }
}

void toggleKeepProportions() {
    SdlWindow* window = currentWindow();
    if (!window) {
        return;
    }
    window->setKeepProportions(!window->keepsProportions());
    // A running game shows it on its next frame; a stopped one needs its last one again.
    if (!Director::getInstance().isAnimating()) {
        window->getSdlRenderBackend()->present();
    }
}

void EventPump::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return;
    }
    const bool released = key.type == SDL_KEYUP;
    // On release, so holding the key down takes one picture.
    if (key.keysym.sym == SDLK_F12) {
        if (released) {
            saveScreenshot();
        }
        return;
    }
    if (key.keysym.sym == SDLK_F11) {
        if (released) {
            toggleFullScreen();
        }
        return;
    }
    if (key.keysym.sym == SDLK_F10) {
        if (released) {
            toggleKeepProportions();
        }
        return;
    }
    // The game never sees this Enter: its release would press the focused button.
    const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
    if (enter && !released && (key.keysym.mod & KMOD_ALT) != 0) {
        mAltEnterDown = true;
        return;
    }
    if (enter && released && mAltEnterDown) {
        mAltEnterDown = false;
        toggleFullScreen();
        return;
    }
    if (const std::optional<KeyCode> code = keyFor(key.keysym.sym)) {
        Director::getInstance().queueKey(*code, key.type == SDL_KEYDOWN);
    }
}

void EventPump::handleWindow(const SDL_WindowEvent& window) {
    switch (window.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        // Minimizing may bring a hidden event as well; setBackground() passes on just the first.
        setBackground(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        setBackground(false);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // A running game draws the next frame anyway; a stopped one shows its last.
        if (SdlWindow* view = currentWindow(); view && !Director::getInstance().isAnimating()) {
            // Shows the picture again without advancing the game, which would otherwise leave a
            // stopped window blank or stretched.
            view->getSdlRenderBackend()->present();
        }
        break;
    default:
        break;
    }
}

void EventPump::handleControllerDevice(const SDL_ControllerDeviceEvent& device) {
    if (device.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Erasing the entry closes the controller through its deleter. The stick states go with
        // it, so none is left marked as pushed.
        mControllers.erase(device.which);
        std::erase_if(mSticks,
                      [&](const auto& entry) { return entry.first.first == device.which; });
        return;
    }
    // `which` is a device index here, an instance id everywhere else.
    GameControllerPtr pad(SDL_GameControllerOpen(device.which));
    if (!pad) {
        SDL_Log("Cannot open the game controller: %s", SDL_GetError());
        return;
    }
    // Stored under the instance id because button, axis and removal events carry that one, while a
    // device index can shift as pads come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()));
    mControllers[id] = std::move(pad);
}

void EventPump::handleControllerAxis(const SDL_ControllerAxisEvent& axis) {
    const bool across = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!across && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) {
        return;
    }
    StickAxis& stick = mSticks[{axis.which, axis.axis}];
    const int value = axis.value;
    if (stick.direction != 0) {
        if (value * stick.direction < kStickRest) {
            stick.direction = 0;
        }
        return;
    }
    if (value > -kStickPushed && value < kStickPushed) {
        return;
    }
    stick.direction = value > 0 ? 1 : -1;
    // SDL's y grows downwards.
    if (across) {
        queueKeyTap(stick.direction > 0 ? KeyCode::PadRight : KeyCode::PadLeft);
    } else {
        queueKeyTap(stick.direction > 0 ? KeyCode::PadDown : KeyCode::PadUp);
    }
}

void EventPump::setBackground(bool background) {
    // Passing on changes alone keeps the application's two calls alternating, however many events
    // report the same state.
    if (background == mInBackground) {
        return;
    }
    mInBackground = background;
    if (background) {
        mApp.applicationDidEnterBackground();
    } else {
        mApp.applicationWillEnterForeground();
    }
}

// After a scene has left: its pictures go, and the memory they held goes back to the system.
void releaseLeftScenesMemory() {
    SdlWindow* window = currentWindow();
    if (SdlRenderBackend* backend = window ? window->getSdlRenderBackend() : nullptr) {
        backend->releaseUnusedPictures();
    }
    returnFreedMemory();
}

double secondsBetween(Uint64 from, Uint64 to) {
    // The unsigned difference stays right even if the start value wrapped below zero, as
    // runFrames' first lastFrame could on a counter smaller than one interval.
    return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void runFrames(Application& app) {
    EventPump pump(app);
    Director& director = Director::getInstance();
    // The first frame is due at once: the player is waiting for the window to fill.
    const auto interval = static_cast<Uint64>(director.getAnimationInterval() *
                                              static_cast<double>(SDL_GetPerformanceFrequency()));
    Uint64 lastFrame = SDL_GetPerformanceCounter() - interval;
    for (;;) {
        SDL_Event event;
        if (!director.isAnimating() && SDL_WaitEventTimeout(&event, 100) != 0 &&
            !pump.handle(event)) {
            return;
        }
        while (SDL_PollEvent(&event) != 0) {
            if (!pump.handle(event)) {
                return;
            }
        }
        if (director.isEndRequested()) {
            return;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        if (!director.isAnimating()) {
            // Time spent stopped is not game time.
            lastFrame = now;
            continue;
        }
        const double elapsed = secondsBetween(lastFrame, now);
        const double wait = director.getAnimationInterval() - elapsed;
        if (wait > 0.001) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            continue;
        }
        lastFrame = now;
        const std::uint64_t scenesLeft = director.getScenesLeft();
        director.mainLoop(std::min(elapsed, kLongestFrame));
        if (director.getScenesLeft() != scenesLeft) {
            releaseLeftScenesMemory();
        }
        if (director.isEndRequested()) {
            return;
        }
    }
}

// The order matters: the director and the pooled objects go first, then the installed services,
// and SDL last, because windows, textures, fonts and sounds are freed through SDL libraries that
// must still be running.
void shutDown() {
    Director::resetInstance();
    AutoreleasePool::getInstance().drain();
    GLView::setFactory(nullptr);
    AudioEngine::setInstance(nullptr);
    Label::setTextMeasurer(nullptr);
    IMG_Quit();
    SDL_Quit();
}

} // namespace

int runWindowed(Application& app, const WindowLook& look) {
    keepLargeBlocksApart();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("Cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    // The keyboard and the mouse still play without one.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_Log("No game controllers: %s", SDL_GetError());
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    const std::string settingsPath = windowSettingsPath();
    installSdlWindowFactory(look, readWindowSettings(settingsPath));
    // A caller may have installed these already; a second device or font cache buys nothing.
    if (!dynamic_cast<SdlAudio*>(&AudioEngine::getInstance())) {
        AudioEngine::setInstance(std::make_unique<SdlAudio>());
    }
    if (!Label::getTextMeasurer()) {
        Label::setTextMeasurer(std::make_shared<SdlTextMeasurer>());
    }

    app.initGLContextAttrs();
    const bool launched = app.applicationDidFinishLaunching();
    SdlWindow* window = currentWindow();
    if (!launched || !window || !window->isOpen()) {
        SDL_Log("The game did not start (%s)", launched ? "no window" : "launch failed");
        shutDown();
        return 1;
    }
    // Making the renderer may hide and show the window again; that is not the app going
    // away and coming back.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    runFrames(app);
    if (SdlWindow* open = currentWindow()) {
        writeWindowSettings(settingsPath, open->getSettings());
    }
    shutDown();
    return 0;
}

} // namespace eng

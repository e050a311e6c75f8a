#include "engine/sdl/SdlHost.h"

#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/sdl/ScreenshotFiles.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlTextMeasurer.h"
#include "engine/sdl/SdlWindow.h"

#include <SDL_image.h>
#include <algorithm>
#include <optional>

namespace eng {

namespace {

constexpr double kLongestFrame = 1.0 / 15.0;

SdlWindow* currentWindow() {
    return dynamic_cast<SdlWindow*>(Director::getInstance().getOpenGLView());
}

std::optional<KeyCode> keyFor(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return KeyCode::Back;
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

// Turns SDL events into the director's input and the app's background/foreground calls.
class EventPump {
public:
    explicit EventPump(Application& app) : mApp(app) {}

    // False once the window has been closed.
    bool handle(const SDL_Event& event);

private:
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleKey(const SDL_KeyboardEvent& key);
    void handleWindow(const SDL_WindowEvent& window);
    void setBackground(bool background);

    Application& mApp;
    bool mMouseDown = false;
    std::optional<SDL_FingerID> mFinger;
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
                                window->toDesignPoint(event.motion.x, event.motion.y));
        }
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) {
        return;
    }
    const bool down = event.type == SDL_MOUSEBUTTONDOWN;
    if (down == mMouseDown) {
        return;
    }
    mMouseDown = down;
    director.queueTouch(down ? TouchPhase::Began : TouchPhase::Ended,
                        window->toDesignPoint(event.button.x, event.button.y));
}

// One finger at a time, like the mouse: the first finger down is followed until it lifts.
void EventPump::handleFinger(const SDL_Event& event) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    if (event.type == SDL_FINGERDOWN) {
        if (mFinger || mMouseDown) {
            return;
        }
        mFinger = finger.fingerId;
    } else if (mFinger != finger.fingerId) {
        return;
    }
    const Size design = Director::getInstance().getWinSize();
    const Vec2 location(finger.x * design.width, (1.0f - finger.y) * design.height);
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
    if (!window || !window->isOpen()) {
        return;
    }
    const std::string path = nextScreenshotPath(FileUtils::getInstance().getWritablePath());
    if (window->getSdlRenderBackend()->saveScreenshot(path)) {
        SDL_Log("Screenshot saved as %s", path.c_str());
    }
}

void EventPump::handleKey(const SDL_KeyboardEvent& key) {
    if (key.repeat != 0) {
        return;
    }
    // On release, so holding the key down takes one picture.
    if (key.keysym.sym == SDLK_F12) {
        if (key.type == SDL_KEYUP) {
            saveScreenshot();
        }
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
            view->getSdlRenderBackend()->present();
        }
        break;
    default:
        break;
    }
}

void EventPump::setBackground(bool background) {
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

double secondsBetween(Uint64 from, Uint64 to) {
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
        director.mainLoop(std::min(elapsed, kLongestFrame));
        if (director.isEndRequested()) {
            return;
        }
    }
}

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

int runWindowed(Application& app) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SDL_Log("Cannot start SDL: %s", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    installSdlWindowFactory();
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
    shutDown();
    return 0;
}

} // namespace eng

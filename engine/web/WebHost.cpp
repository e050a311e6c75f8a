// WebHost: the browser owns the loop, so the state the callbacks share lives here for the
// page's whole life instead of on a stack that returns.
#include "engine/web/WebHost.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/web/CanvasView.h"
#include "engine/web/WebAudio.h"

#include <cassert>
#include <cstring>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <memory>
#include <optional>

// clang-format off
EM_JS(void, nrWebShowFrames, (double frames, double busyMs), {
    document.body.dataset.frames = frames;
    document.body.dataset.busyMs = busyMs;
});

EM_JS(void, nrWebSendToPage, (const char* json), {
    document.dispatchEvent(new CustomEvent("nuggetrush-message", { detail: UTF8ToString(json) }));
});

// The browser's back gesture (or button) leaves the page unless a history entry of the page's
// own is there to take it: one is kept on top, and each time it is used up the game gets
// Back and a new one goes on. A phone's first touch also asks for full screen, which
// browsers only grant from a gesture.
EM_JS(void, nrWebListenToPage, (), {
    history.pushState({ nuggetRush: true }, "");
    window.addEventListener("popstate", () => {
        history.pushState({ nuggetRush: true }, "");
        Module._nrWebBackGesture();
    });
    const canvas = document.getElementById("canvas");
    canvas.addEventListener("touchstart", () => {
        const root = document.documentElement;
        if (!document.fullscreenElement && root.requestFullscreen &&
            window.matchMedia("(pointer: coarse)").matches) {
            root.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
        }
    }, { passive: true });
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void nrWebBackGesture() {
    eng::Director::getInstance().queueKey(eng::KeyCode::Back, true);
    eng::Director::getInstance().queueKey(eng::KeyCode::Back, false);
}

namespace eng {

namespace {

struct LoopState {
    Application* app = nullptr;
    double lastFrameMs = 0;
    double busyMs = 0;   // time spent inside the frames, drawing included
    int fastForward = 0; // game frames of 1/60 s per browser frame; 0: real time
    bool held = false;   // no game frames but those runHeldFrames asks for
    bool mouseDown = false;
    long fingerId = -1;
};

LoopState& loopState() {
    static LoopState state;
    return state;
}

constexpr const char* kCanvas = "#canvas";
constexpr double kLongestFrame = 0.1; // seconds: a stalled tab resumes without a leap

CanvasView* canvasView() {
    return dynamic_cast<CanvasView*>(Director::getInstance().getOpenGLView());
}

void queueCanvasTouch(TouchPhase phase, double cssX, double cssY) {
    if (CanvasView* view = canvasView()) {
        Director::getInstance().queueTouch(phase, view->toDesignPoint(cssX, cssY));
    }
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void*) {
    LoopState& state = loopState();
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) {
        return EM_FALSE;
    }
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        WebAudio::unlock();
        state.mouseDown = true;
        queueCanvasTouch(TouchPhase::Began, event->targetX, event->targetY);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && state.mouseDown) {
        queueCanvasTouch(TouchPhase::Moved, event->targetX, event->targetY);
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && state.mouseDown) {
        state.mouseDown = false;
        queueCanvasTouch(TouchPhase::Ended, event->targetX, event->targetY);
    }
    return EM_TRUE;
}

TouchPhase phaseOf(int type) {
    switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART:
        return TouchPhase::Began;
    case EMSCRIPTEN_EVENT_TOUCHMOVE:
        return TouchPhase::Moved;
    case EMSCRIPTEN_EVENT_TOUCHEND:
        return TouchPhase::Ended;
    default:
        return TouchPhase::Cancelled;
    }
}

// One finger at a time: the first one down is followed until it lifts, others are ignored.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void*) {
    LoopState& state = loopState();
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (!touch.isChanged) {
            continue;
        }
        const TouchPhase phase = phaseOf(type);
        if (phase == TouchPhase::Began && state.fingerId < 0) {
            WebAudio::unlock();
            state.fingerId = touch.identifier;
        } else if (touch.identifier != state.fingerId) {
            continue;
        }
        queueCanvasTouch(phase, touch.targetX, touch.targetY);
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
            state.fingerId = -1;
        }
    }
    return EM_TRUE;
}

struct KeyName {
    const char* name; // the KeyboardEvent's key
    KeyCode key;
};

// The keys the page takes from the browser besides the letters. Of the function keys only
// F1: the others are the browser's own (find, reload, full screen, its tools).
constexpr KeyName kKeys[] = {
    {"Escape", KeyCode::Escape},  {"Backspace", KeyCode::Backspace},
    {"GoBack", KeyCode::Back},    {"Enter", KeyCode::Enter},
    {" ", KeyCode::Space},        {"Tab", KeyCode::Tab},
    {"ArrowLeft", KeyCode::Left}, {"ArrowRight", KeyCode::Right},
    {"ArrowUp", KeyCode::Up},     {"ArrowDown", KeyCode::Down},
    {"F1", KeyCode::F1},
};

// A letter typed with Ctrl, Alt or Meta held is a shortcut of the browser's, left to it.
std::optional<KeyCode> letterFor(const EmscriptenKeyboardEvent& event) {
    const char* key = event.key;
    if (key[0] == '\0' || key[1] != '\0' || event.ctrlKey || event.altKey || event.metaKey) {
        return std::nullopt;
    }
    if (key[0] >= 'a' && key[0] <= 'z') {
        return letterKey(key[0] - 'a');
    }
    if (key[0] >= 'A' && key[0] <= 'Z') {
        return letterKey(key[0] - 'A');
    }
    return std::nullopt;
}

std::optional<KeyCode> keyFor(const EmscriptenKeyboardEvent& event) {
    for (const KeyName& entry : kKeys) {
        if (std::strcmp(entry.name, event.key) == 0) {
            return entry.key;
        }
    }
    return letterFor(event);
}

// A key the game is told of is the page's: the browser does nothing more with it.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const std::optional<KeyCode> key = keyFor(*event);
    if (!key) {
        return EM_FALSE;
    }
    if (!event->repeat) {
        Director::getInstance().queueKey(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    }
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Application& app = *loopState().app;
    if (event->hidden) {
        app.applicationDidEnterBackground();
    } else {
        loopState().lastFrameMs = emscripten_get_now();
        app.applicationWillEnterForeground();
    }
    return EM_FALSE;
}

void listen() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    nrWebListenToPage();
}

// `count` game frames of exactly 1/60 s; only the last is drawn, the others would never be
// seen.
void runFixedFrames(int count) {
    Director& director = Director::getInstance();
    CanvasView* view = canvasView();
    for (int i = 0; i < count && !director.isEndRequested(); ++i) {
        if (view) {
            view->setDrawing(i + 1 == count);
        }
        director.mainLoop(1.0 / 60.0);
    }
    if (view) {
        view->setDrawing(true);
    }
}

// The page's test driver waits on the frame count and measures with the busy time.
void showFrames() {
    nrWebShowFrames(static_cast<double>(Director::getInstance().getTotalFrames()),
                    loopState().busyMs);
}

void frame() {
    LoopState& state = loopState();
    Director& director = Director::getInstance();
    const double now = emscripten_get_now();
    const double dt = (now - state.lastFrameMs) / 1000.0;
    state.lastFrameMs = now;
    if (state.held) {
        return;
    }
    if (state.fastForward > 0) {
        runFixedFrames(state.fastForward);
    } else {
        director.mainLoop(dt < kLongestFrame ? dt : kLongestFrame);
    }
    state.busyMs += emscripten_get_now() - now;
    showFrames();
    if (director.isEndRequested()) {
        emscripten_cancel_main_loop();
    }
}

} // namespace

void setFastForward(int framesPerBrowserFrame) {
    assert(framesPerBrowserFrame >= 0 && "setFastForward takes a frame count, 0 for real time");
    loopState().fastForward = framesPerBrowserFrame;
}

void holdFrames(bool held) {
    loopState().held = held;
    loopState().lastFrameMs = emscripten_get_now();
}

void runHeldFrames(int count) {
    assert(loopState().held && count >= 0 &&
           "runHeldFrames runs a number of frames while holdFrames(true) holds the clock");
    const double started = emscripten_get_now();
    runFixedFrames(count);
    loopState().busyMs += emscripten_get_now() - started;
    showFrames();
}

void redrawFrame() {
    CanvasView* view = canvasView();
    if (RenderBackend* backend = view ? view->getRenderBackend() : nullptr) {
        Director::getInstance().drawScene(*backend);
    }
}

void sendToPage(const std::string& json) {
    nrWebSendToPage(json.c_str());
}

void runInBrowser(Application& app) {
    assert(!loopState().app && "runInBrowser runs once per page");
    loopState().app = &app;
    installCanvasViewFactory();
    AudioEngine::setInstance(std::make_unique<WebAudio>());
    Label::setTextMeasurer(std::make_shared<CanvasTextMeasurer>());
    app.initGLContextAttrs();
    if (!app.applicationDidFinishLaunching()) {
        return;
    }
    listen();
    loopState().lastFrameMs = emscripten_get_now();
    showFrames();
    emscripten_set_main_loop(frame, 0, 0);
}

} // namespace eng

/*
 * Opens an SDL window with a render backend drawing into it, and translates window positions into
 * the design area. The fit is held here for positions and passed to the backend for drawing, so
 * the two must agree. When the window cannot be opened the object still exists: size queries then
 * give zero, and full-screen changes and saved settings do nothing.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/sdl/WindowIcon.h"

#include <cmath>

namespace eng {

namespace {
// Rounds to the nearest whole unit but never below 1: 480 points at zoom 1.5 give 720, while 0
// points give 1.
int windowExtent(float points, float zoom) {
    return std::max(1, static_cast<int>(std::lround(points * zoom)));
}
} // namespace

SdlWindow::SdlWindow(const std::string& name, Rect frame, float zoom, const WindowLook& look)
    : GLView(name, frame, zoom) {
    const std::string& title = look.title.empty() ? name : look.title;
    mWindow.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   windowExtent(frame.size.width, zoom),
                                   windowExtent(frame.size.height, zoom),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!mWindow) {
        SDL_Log("Cannot open the window: %s", SDL_GetError());
        return;
    }
    if (!look.iconFile.empty()) {
        // SDL keeps its own copy of the pixels.
        if (const SurfacePtr icon = loadWindowIcon(look.iconFile)) {
            SDL_SetWindowIcon(mWindow.get(), icon.get());
        }
    }
    mBackend = std::make_unique<SdlRenderBackend>(mWindow.get());
    mBackend->setBarColor(look.barColor);
}

// The backend's renderer belongs to the window, so it goes first.
SdlWindow::~SdlWindow() {
    mBackend.reset();
}

Uint32 SdlWindow::getWindowId() const {
    return mWindow ? SDL_GetWindowID(mWindow.get()) : 0;
}

Size SdlWindow::windowSize() const {
    int width = 0;
    int height = 0;
    if (mWindow) {
        SDL_GetWindowSize(mWindow.get(), &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

Size SdlWindow::getDrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_DisplayMode desktop{};
    // isFullScreen is false without a window, so the display query is reached only with one; if
    // that query fails, the window's own pixel size is used.
    if (isFullScreen() &&
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(mWindow.get()), &desktop) == 0) {
        width = desktop.w;
        height = desktop.h;
    } else if (mWindow) {
        SDL_GetWindowSizeInPixels(mWindow.get(), &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

// Window coordinates and the renderer's pixels differ only by a high-DPI scale, which
// leaves the fit's proportions as they are.
FitMapping SdlWindow::windowMapping() const {
    return {getDesignResolutionSize(), windowSize(), mFit};
}

Vec2 SdlWindow::toDesignPoint(Vec2 windowPoint) const {
    return windowMapping().toDesign(windowPoint);
}

bool SdlWindow::isOnPicture(Vec2 windowPoint) const {
    return windowMapping().isOnPicture(windowPoint);
}

// Gives window coordinates, as toDesignPoint takes them: (0.5, 0.25) in an 800 by 600 window
// becomes (400, 150).
Vec2 SdlWindow::fromFractions(float x, float y) const {
    const Size size = windowSize();
    return {x * size.width, y * size.height};
}

bool SdlWindow::isFullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit and shares one with plain full screen,
    // so the whole mask is compared, not just tested for non-zero.
    return mWindow && (SDL_GetWindowFlags(mWindow.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                          SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::setFullScreen(bool fullScreen) {
    if (!mWindow || fullScreen == isFullScreen()) {
        return;
    }
    if (fullScreen) {
        // The size is taken before the switch, while it is still the windowed one; getSettings
        // reports it for as long as full screen lasts. The early return above keeps a repeated
        // call from overwriting it.
        SDL_GetWindowSize(mWindow.get(), &mWindowedWidth, &mWindowedHeight);
    }
    if (SDL_SetWindowFullscreen(mWindow.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        SDL_Log("Cannot switch full screen: %s", SDL_GetError());
    }
}

void SdlWindow::setKeepProportions(bool keep) {
    mFit = keep ? Fit::KeepProportions : Fit::Exact;
    if (mBackend) {
        mBackend->setFit(mFit);
    }
}

WindowSettings SdlWindow::getSettings() const {
    WindowSettings settings;
    if (!mWindow) {
        return settings;
    }
    settings.fullScreen = isFullScreen();
    if (settings.fullScreen) {
        settings.width = mWindowedWidth;
        settings.height = mWindowedHeight;
    } else {
        SDL_GetWindowSize(mWindow.get(), &settings.width, &settings.height);
    }
    settings.keepProportions = keepsProportions();
    return settings;
}

void SdlWindow::applySettings(const WindowSettings& settings) {
    if (!mWindow) {
        return;
    }
    setKeepProportions(settings.keepProportions);
    // Full screen is left first so that size and position apply to the ordinary window. The last
    // call may then enter it again, and setFullScreen notes the size just restored as the windowed
    // one.
    setFullScreen(false);
    SDL_SetWindowSize(mWindow.get(), settings.width, settings.height);
    SDL_SetWindowPosition(mWindow.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    setFullScreen(settings.fullScreen);
}

void installSdlWindowFactory(const WindowLook& look, const std::optional<WindowSettings>& saved) {
    // Both values are captured by copy, because the factory can run after the references passed in
    // here have ended.
    GLView::setFactory([look, saved](const std::string& name, Rect frame, float zoom) -> GLView* {
        auto* window = makeAutoreleased<SdlWindow>(name, frame, zoom, look);
        if (saved && window->isOpen()) {
            window->applySettings(*saved);
        }
        return window;
    });
}

} // namespace eng

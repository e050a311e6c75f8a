/*
 * Opens an SDL window with its render backend, maps mouse positions to design points and moves
 * between windowed and full-screen display. The full-screen state is read from SDL's window flags,
 * while the windowed size is saved on the way into full screen. getSettings and applySettings rely
 * on that saved size.
 */
#include "engine/sdl/SdlWindow.h"

#include "engine/sdl/ExactFitMapping.h"

#include <cmath>

namespace eng {

namespace {
int windowExtent(float points, float zoom) {
    // Rounds to the nearest unit and never goes below 1: 333 points at zoom 1.5 give 500, and 0
    // points give 1.
    return std::max(1, static_cast<int>(std::lround(points * zoom)));
}
} // namespace

SdlWindow::SdlWindow(const std::string& name, Rect frame, float zoom) : GLView(name, frame, zoom) {
    mWindow.reset(SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   windowExtent(frame.size.width, zoom),
                                   windowExtent(frame.size.height, zoom),
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!mWindow) {
        SDL_Log("Cannot open the window: %s", SDL_GetError());
        return;
    }
    mBackend = std::make_unique<SdlRenderBackend>(mWindow.get());
}

// The backend's renderer belongs to the window, so it goes first.
SdlWindow::~SdlWindow() {
    mBackend.reset();
}

Uint32 SdlWindow::getWindowId() const {
    return mWindow ? SDL_GetWindowID(mWindow.get()) : 0;
}

Vec2 SdlWindow::toDesignPoint(int x, int y) const {
    int width = 0;
    int height = 0;
    if (mWindow) {
        // Window size, not drawable pixels: mouse events use window coordinates, and the two
        // differ on high-DPI displays.
        SDL_GetWindowSize(mWindow.get(), &width, &height);
    }
    const ExactFitMapping mapping(getDesignResolutionSize(),
                                  Size(static_cast<float>(width), static_cast<float>(height)));
    return mapping.toDesign({static_cast<float>(x), static_cast<float>(y)});
}

bool SdlWindow::isFullScreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP has more than one bit, so the whole mask is compared; a
    // nonzero test would also accept plain SDL_WINDOW_FULLSCREEN.
    return mWindow && (SDL_GetWindowFlags(mWindow.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
                          SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::setFullScreen(bool fullScreen) {
    // Returning when nothing changes also keeps a repeated request from overwriting the saved
    // windowed size with the full-screen one.
    if (!mWindow || fullScreen == isFullScreen()) {
        return;
    }
    if (fullScreen) {
        SDL_GetWindowSize(mWindow.get(), &mWindowedWidth, &mWindowedHeight);
    }
    if (SDL_SetWindowFullscreen(mWindow.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) !=
        0) {
        SDL_Log("Cannot switch full screen: %s", SDL_GetError());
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
    return settings;
}

void SdlWindow::applySettings(const WindowSettings& settings) {
    if (!mWindow) {
        return;
    }
    // Windowed first, so the new size reaches the window itself and is what the last call saves
    // before going full screen.
    setFullScreen(false);
    SDL_SetWindowSize(mWindow.get(), settings.width, settings.height);
    SDL_SetWindowPosition(mWindow.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    setFullScreen(settings.fullScreen);
}

void installSdlWindowFactory() {
    GLView::setFactory([](const std::string& name, Rect frame, float zoom) -> GLView* {
        return makeAutoreleased<SdlWindow>(name, frame, zoom);
    });
}

} // namespace eng

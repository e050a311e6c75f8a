#include "engine/sdl/SdlWindow.h"

#include "engine/sdl/ExactFitMapping.h"

#include <cmath>

namespace eng {

namespace {
int windowExtent(float points, float zoom) {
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
        SDL_GetWindowSize(mWindow.get(), &width, &height);
    }
    const ExactFitMapping mapping(getDesignResolutionSize(),
                                  Size(static_cast<float>(width), static_cast<float>(height)));
    return mapping.toDesign({static_cast<float>(x), static_cast<float>(y)});
}

void installSdlWindowFactory() {
    GLView::setFactory([](const std::string& name, Rect frame, float zoom) -> GLView* {
        return makeAutoreleased<SdlWindow>(name, frame, zoom);
    });
}

} // namespace eng

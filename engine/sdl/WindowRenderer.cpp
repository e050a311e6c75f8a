#include "engine/sdl/WindowRenderer.h"

#include <filesystem>

namespace eng {

namespace {

// On X11 SDL shows a software renderer's frames through an OpenGL texture unless told not
// to, which loads all of Mesa to copy one picture a frame; the X window's own framebuffer
// shows it as well. Only there: a video driver without a framebuffer of its own (Wayland)
// would then have no software renderer at all. The environment's
// SDL_FRAMEBUFFER_ACCELERATION still wins.
void showSoftwareFramesDirectly() {
    const char* video = SDL_GetCurrentVideoDriver();
    if (video && SDL_strcmp(video, "x11") == 0) {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
}

RendererPtr makeSoftwareRenderer(SDL_Window* window) {
    showSoftwareFramesDirectly();
    return RendererPtr(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

} // namespace

RendererKind chooseRenderer(bool hasGpu, const std::string& askedDriver) {
    if (!askedDriver.empty()) {
        return SDL_strcasecmp(askedDriver.c_str(), "software") == 0 ? RendererKind::Software
                                                                    : RendererKind::Accelerated;
    }
    return hasGpu ? RendererKind::Accelerated : RendererKind::Software;
}

bool machineHasGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        if (entry.path().filename().string().starts_with("renderD")) {
            return true;
        }
    }
    return false;
#else
    return true;
#endif
}

RendererPtr makeWindowRenderer(SDL_Window* window) {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    RendererPtr renderer;
    if (chooseRenderer(machineHasGpu(), asked ? asked : "") == RendererKind::Software) {
        renderer = makeSoftwareRenderer(window);
    } else {
        renderer.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
        if (!renderer) {
            SDL_Log("No accelerated renderer (%s); drawing in software", SDL_GetError());
            renderer = makeSoftwareRenderer(window);
        }
    }
    if (!renderer) {
        SDL_Log("No renderer at all: %s", SDL_GetError());
    }
    return renderer;
}

} // namespace eng

// What a window costs in memory before the game draws anything: the process with the
// game's libraries loaded, SDL's video started, a 960 × 640 window and a renderer that
// clears and shows 120 frames, then its resident memory. No picture, no text, no sound:
// the floor under the game's own figures (bench/window-memory.sh) with each renderer.
//
//   nr_window_floor none|software|opengl
//
// `none` starts SDL's video and opens no window. The renderer is made as the game makes
// it (SdlRenderBackend: the software one with the window framebuffer hint the game sets);
// SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION in the environment still win. Run it
// under the same X server as the game (xvfb-run); see bench/README.md.
#include "engine/sdl/ReturnedMemory.h"

#include <SDL.h>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// "VmRSS: ... kB"-style lines of /proc/self/status, in kB; 0 when absent.
long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return 0;
}

SDL_Renderer* makeRenderer(SDL_Window* window, const std::string& kind) {
    if (kind == "software") {
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, kind.c_str(), SDL_HINT_DEFAULT);
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 2 ? argv[1] : "";
    if (kind != "none" && kind != "software" && kind != "opengl") {
        std::cerr << "usage: nr_window_floor none|software|opengl\n";
        return 2;
    }
    eng::keepLargeBlocksApart();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::cerr << "nr_window_floor: " << SDL_GetError() << '\n';
        return 1;
    }
    if (kind != "none") {
        SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_UNDEFINED,
                                              SDL_WINDOWPOS_UNDEFINED, 960, 640, 0);
        SDL_Renderer* renderer = window ? makeRenderer(window, kind) : nullptr;
        if (!renderer) {
            std::cerr << "nr_window_floor: " << SDL_GetError() << '\n';
            return 1;
        }
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        std::cout << "renderer: " << info.name << '\n';
        for (int frame = 0; frame < 120; ++frame) {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
            SDL_SetRenderDrawColor(renderer, 40, 30, 20, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
    }
    eng::returnFreedMemory();
    std::cout << "resident: " << statusKb("VmRSS") / 1000 << " MB, peak "
              << statusKb("VmHWM") / 1000 << " MB\n";
    SDL_Quit();
    return 0;
}

// What drawing and showing one frame costs in the real window, per renderer: the game wired
// as the executable wires it, played by its autoplayer from a new game, in the display the
// environment names (x11 under xvfb-run; SDL's dummy video driver without one). Each frame is timed
// from the game's timers (a timer outside every scene, after the input, the autoplayer and
// the actions) to the end of the frame (the autorelease pool drained right after the draw):
// the rest of the timers, the scene drawn through SdlRenderBackend and shown. Prints
//   renderer: <name>
//   frames: <n> in <s> s (<fps> a second)
//   draw and show: median <ms> ms, mean <ms> ms, 95th percentile <ms> ms
//   memory: <MB> MB resident, <MB> MB peak (VmHWM)
//
//   nr_bench_window_frame [--assets DIR] [--play-seconds S] [--width W --height H]
// The window opens at W × H (960 × 640 by default). The renderer is the game's own choice unless
// SDL_RENDER_DRIVER names one. See bench/README.md ("## Memory").
#include "TickingGame.h"
#include "WindowedRun.h"
#include "app/GameApp.h"
#include "autoplay/AutoplayHook.h"
#include "engine/Director.h"
#include "engine/sdl/SdlHost.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/sdl/WindowSettings.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) {
            return std::stol(line.substr(field.size() + 1));
        }
    }
    return -1;
}

// Destroyed when the frame's autorelease pool is drained, right after the frame is shown.
class FrameEnd : public eng::Ref {
public:
    FrameEnd(Clock::time_point started, std::vector<double>& costs)
        : mStarted(started), mCosts(costs) {}
    ~FrameEnd() override {
        mCosts.push_back(
            std::chrono::duration<double, std::milli>(Clock::now() - mStarted).count());
    }

private:
    Clock::time_point mStarted;
    std::vector<double>& mCosts;
};

class TimedGame : public TickingGame {
public:
    explicit TimedGame(float playSeconds) : mPlaySeconds(playSeconds) {}

private:
    void tick(float dt) override {
        // The first frames decode the pictures: left out.
        if (mPlayed >= 1) {
            eng::makeAutoreleased<FrameEnd>(Clock::now(), mCosts);
        }
        mPlayed += dt;
        if (mPlayed >= mPlaySeconds + 1) {
            report();
            eng::Director::getInstance().end();
        }
    }
    void report() {
        if (auto* window =
                dynamic_cast<eng::SdlWindow*>(eng::Director::getInstance().getOpenGLView())) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(SDL_GetRenderer(SDL_GetWindowFromID(window->getWindowId())), &info);
            std::cout << "renderer: " << (info.name ? info.name : "?") << '\n';
        }
        std::vector<double> sorted = mCosts;
        std::sort(sorted.begin(), sorted.end());
        double total = 0;
        for (double cost : sorted) {
            total += cost;
        }
        const std::size_t n = sorted.size();
        std::cout << "frames: " << n << " in " << mPlaySeconds << " s (" << n / mPlaySeconds
                  << " a second)\n";
        if (n > 0) {
            std::cout << "draw and show: median " << sorted[n / 2] << " ms, mean " << total / n
                      << " ms, 95th percentile " << sorted[n * 95 / 100] << " ms\n";
        }
        std::cout << "memory: " << statusKb("VmRSS") / 1000 << " MB resident, "
                  << statusKb("VmHWM") / 1000 << " MB peak (VmHWM)" << std::endl;
    }

    float mPlaySeconds;
    float mPlayed = 0;
    std::vector<double> mCosts;
};

} // namespace

int main(int argc, char** argv) {
    std::string assets = NR_BENCH_ASSETS_DIR;
    float playSeconds = 60;
    eng::WindowSettings window{960, 640, false, false};
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--assets") {
            assets = argv[i + 1];
        } else if (option == "--play-seconds") {
            playSeconds = std::stof(argv[i + 1]);
        } else if (option == "--width") {
            window.width = std::stoi(argv[i + 1]);
        } else if (option == "--height") {
            window.height = std::stoi(argv[i + 1]);
        }
    }
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const WindowedRun run(assets, "nr-bench-frame-");
    eng::writeWindowSettings(eng::windowSettingsPath(), window);
    startAutoplay();
    TimedGame game(playSeconds);
    return eng::runWindowed(game);
}

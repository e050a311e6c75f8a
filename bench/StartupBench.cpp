// How quickly the windowed game shows its first frame and how much memory it holds once
// it has been played for a while. Runs the real game, wired as the executable wires it
// (asset check, services, SDL window, SDL sound), on whatever SDL video driver the
// environment names (dummy when none, so no display is needed), then prints:
//   asset check: <ms> ms
//   first frame: <ms> ms after process start
//   peak memory: <kB> kB (VmHWM) after <s> s of play
//
//   nr_bench_startup [--assets DIR] [--play-seconds S]
//   NR_LAUNCHED_AT_NS=$(date +%s%N) nr_bench_startup ...
// With NR_LAUNCHED_AT_NS (the wall clock in nanoseconds, read by the launcher just before it
// starts this process) the first frame is timed from then, to the microsecond, instead of
// from the kernel's start time, which counts in 10 ms ticks.
// Targets: the first frame under 300 ms. See bench/README.md.
#include "TickingGame.h"
#include "WindowedRun.h"
#include "app/AssetList.h"
#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/sdl/SdlAssetCheck.h"
#include "engine/sdl/SdlHost.h"

#include <SDL.h>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// Seconds since boot on the clock /proc/<pid>/stat counts process start times in.
double secondsSinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Seconds on the wall clock, which a shell launcher can read too.
double wallSeconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// When this process started, in seconds since boot (to the kernel's clock tick, 10 ms).
double processStart() {
    std::ifstream file("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(file)), {});
    // The command name may hold blanks; the fields after it are plain numbers, and the
    // start time is the 20th of them.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 20; ++i) {
        fields >> field;
    }
    return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

long peakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with("VmHWM:")) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Destroyed when the frame's autorelease pool is drained, which the director does right
// after drawing the frame: the moment the first frame is on screen.
// `started` is on the clock `now` reads.
class FirstFrameMark : public eng::Ref {
public:
    FirstFrameMark(double started, double (*now)()) : mStarted(started), mNow(now) {}
    ~FirstFrameMark() override {
        std::cout << "first frame: " << (mNow() - mStarted) * 1000.0 << " ms after process start"
                  << std::endl;
    }

private:
    double mStarted;
    double (*mNow)();
};

// The game, plus a timer that marks the first frame, taps the screen every second (the
// claw goes down and comes back) and ends the game after `playSeconds`.
class MeasuredGame : public TickingGame {
public:
    MeasuredGame(double started, double (*now)(), float playSeconds)
        : mStarted(started), mNow(now), mPlaySeconds(playSeconds) {}

private:
    void tick(float dt) override {
        eng::Director& director = eng::Director::getInstance();
        if (mPlayed == 0) {
            eng::makeAutoreleased<FirstFrameMark>(mStarted, mNow);
        }
        mPlayed += dt;
        if (static_cast<int>(mPlayed) != static_cast<int>(mPlayed - dt)) {
            director.queueTouch(eng::TouchPhase::Began, {480, 300});
            director.queueTouch(eng::TouchPhase::Ended, {480, 300});
        }
        if (mPlayed >= mPlaySeconds) {
            std::cout << "peak memory: " << peakMemoryKb() << " kB (VmHWM) after " << mPlaySeconds
                      << " s of play" << std::endl;
            director.end();
        }
    }

    double mStarted;
    double (*mNow)();
    float mPlaySeconds;
    float mPlayed = 0;
};

} // namespace

int main(int argc, char** argv) {
    const char* launched = std::getenv("NR_LAUNCHED_AT_NS");
    const double started = launched ? std::stod(launched) / 1e9 : processStart();
    double (*const now)() = launched ? wallSeconds : secondsSinceBoot;
    std::string assets = NR_BENCH_ASSETS_DIR;
    float playSeconds = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--assets") {
            assets = argv[i + 1];
        } else if (option == "--play-seconds") {
            playSeconds = std::stof(argv[i + 1]);
        }
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const double checkStarted = secondsSinceBoot();
    const AssetProblem bad = firstBadAsset(assets, {eng::sdlFontOpens, eng::sdlSoundDecodes});
    if (!bad.file.empty()) {
        std::cerr << "nr_bench_startup: " << assetProblemMessage(bad, assets) << '\n';
        return 1;
    }
    std::cout << "asset check: " << (secondsSinceBoot() - checkStarted) * 1000.0 << " ms"
              << std::endl;
    const WindowedRun run(assets, "nr-bench-");
    MeasuredGame game(started, now, playSeconds);
    return eng::runWindowed(game);
}

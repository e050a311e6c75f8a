// The whole-game proof: the headless game played by the autoplayer from the main menu
// through all 45 levels, once per seed, and a Markdown report of how it went: per level the
// goal, the money at the end, the seconds to reach the goal, the catches and the dynamite
// used, then the share of seeds that win the whole game and the time one game takes.
//
//   ./build/bench/nr_autoplay_proof [--seeds N] [--first S] [--package 1x|2x]
//       > docs/autoplay-proof.md
// The headless game draws with the 2x package; --package 1x plays with the 1x one, which
// must win the same seeds with the same money.
#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "autoplay/Autoplayer.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/PackageChoice.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"
#include "levels/LevelGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// This fixed step goes to every mainLoop call, however long the frame really took, so game time is
// simply frames / 60: 36000 frames are 600 s of play on a fast or a slow machine.
constexpr double kFrameSeconds = 1.0 / 60.0;
// Far more than 45 levels with their cut-scenes and shops take.
constexpr long kFrameCap = 400000;

// The result of one game, filled by playGame and read by the report. frames times kFrameSeconds
// gives the game time; wallSeconds also holds the autoplayer's thinking, so gameSeconds is a part
// of it.
struct GameRun {
    std::uint32_t seed = 0;
    std::vector<Autoplayer::LevelRecord> levels;
    // Stays false for a lost game and for one that runs into kFrameCap; the report calls both
    // "lost".
    bool won = false;
    long frames = 0;
    double wallSeconds = 0;
    double gameSeconds = 0; // of the wall time, in the game's own frames (mainLoop)
};

// One whole game from the menu, in a fresh engine and an empty data directory.
GameRun playGame(std::uint32_t seed, const eng::AssetPackage& package) {
    // The process id keeps two proofs running at once out of each other's directory. The games of
    // one process share the name one after the other, hence the removal before and after each.
    const std::filesystem::path data = std::filesystem::temp_directory_path() /
                                       ("nr-autoplay-proof-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
    // The old singletons go before the paths are set: set the other way round, the paths would be
    // lost with the instance that held them.
    eng::Director::resetInstance();
    eng::FileUtils::destroyInstance();
    eng::FileUtils::getInstance().setWritablePath(data.string());
    eng::FileUtils::getInstance().setSearchRoot(NR_BENCH_ASSETS_DIR);
    eng::UserDefault::destroyInstance();
    // Seeded before the app launches, so random numbers drawn from the launch on follow from this
    // seed.
    eng::Random::seed(seed);
    // GameScene keeps state in statics, its level index for one, which a new Director does not
    // touch.
    GameScene::resetNewGame();
    eng::AudioEngine::setInstance(std::make_unique<eng::RecordingAudio>());
    GameRun run;
    run.seed = seed;
    {
        // The inner block destroys player, app and host, in that order, before the audio engine
        // and the file utilities are taken down below.
        DesktopHost host;
        GameApp app;
        app.forcePackage(package);
        app.initGLContextAttrs();
        app.applicationDidFinishLaunching();
        Autoplayer player;
        eng::Director& director = eng::Director::getInstance();
        // The clock starts after the launch, so start-up is not part of the wall time.
        const auto start = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration inGame{};
        while (run.frames < kFrameCap && !player.hasWon() && !player.hasLost()) {
            // The player acts first and the frame then runs; the inner clock covers the frame
            // alone.
            player.step();
            const auto frameStart = std::chrono::steady_clock::now();
            director.mainLoop(kFrameSeconds);
            inGame += std::chrono::steady_clock::now() - frameStart;
            ++run.frames;
        }
        run.gameSeconds = std::chrono::duration<double>(inGame).count();
        run.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.won = player.hasWon();
        // Copied out while the player still lives, as the records are needed for the report after
        // this block.
        run.levels = player.records();
        // `director` refers to the instance dropped here and must not be used after this line.
        eng::Director::resetInstance();
    }
    eng::AudioEngine::setInstance(nullptr);
    eng::UserDefault::destroyInstance();
    eng::FileUtils::destroyInstance();
    // Removed last, once UserDefault and FileUtils are gone, so a file they might still write does
    // not stay behind.
    std::filesystem::remove_all(data);
    return run;
}

// Sums over the seeds for one level, turned into means when printed. played divides most of them;
// reached and stepped divide the two times, which not every seed has.
struct LevelSummary {
    int played = 0, passed = 0, reached = 0, stepped = 0;
    double money = 0, seconds = 0, catches = 0, launches = 0, dynamite = 0, margin = 0, earned = 0;
    double stepSeconds = 0;
    // float like the records' own seconds, since std::max needs both arguments of one type.
    float slowest = 0, slowestStep = 0;
    // Starts above any real margin, so the first record replaces it.
    double minMargin = 1e18;
};

void printTable(const std::vector<GameRun>& runs) {
    // One slot more than there are levels, so level 45 sits at index 45 and slot 0 stays empty.
    std::vector<LevelSummary> levels(LevelGame::kCountLevel + 1);
    for (const GameRun& run : runs) {
        for (const Autoplayer::LevelRecord& record : run.levels) {
            LevelSummary& s = levels[static_cast<std::size_t>(record.level)];
            ++s.played;
            s.passed += record.passed ? 1 : 0;
            s.money += record.moneyAtEnd;
            s.catches += record.catches;
            s.launches += record.launches;
            s.dynamite += record.dynamiteUsed;
            // Negative when the level ended short: 600 money against a goal of 650 gives -50.
            const double margin = record.moneyAtEnd - record.goal;
            s.margin += margin;
            s.minMargin = std::min(s.minMargin, margin);
            s.earned += record.moneyAtEnd - record.moneyAtStart;
            // A negative time means the step was never earned, so it is kept out of the sum; 0 is
            // a real time and counts.
            if (record.secondsToStep >= 0) {
                ++s.stepped;
                s.stepSeconds += record.secondsToStep;
                s.slowestStep = std::max(s.slowestStep, record.secondsToStep);
            }
            if (record.secondsToGoal >= 0) {
                ++s.reached;
                s.seconds += record.secondsToGoal;
                s.slowest = std::max(s.slowest, record.secondsToGoal);
            }
        }
    }
    std::printf("| Level | Goal | Money at end (mean) | Over goal (mean / least) | Seconds to goal "
                "(mean / slowest) | Earned in the level (mean) | Seconds to earn the step "
                "(mean / slowest) | Catches / launches (mean) | Dynamite used (mean) | Passed |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int level = 1; level <= LevelGame::kCountLevel; ++level) {
        const LevelSummary& s = levels[static_cast<std::size_t>(level)];
        // Without this row the means would divide by zero and the least margin would print its
        // starting value.
        if (s.played == 0) {
            std::printf("| %d | %d | | | | | | | | 0 / 0 |\n", level,
                        LevelGame::getGoalMoneyWithLevel(level));
            continue;
        }
        const double n = s.played;
        std::printf("| %d | %d | %.0f | %.0f / %.0f | ", level,
                    LevelGame::getGoalMoneyWithLevel(level), s.money / n, s.margin / n,
                    s.minMargin);
        // The mean is over the seeds that got there, not all that played: times of 10, 20 and 30 s
        // from three of four seeds print "20.0 / 30.0".
        if (s.reached > 0) {
            std::printf("%.1f / %.1f", s.seconds / s.reached, static_cast<double>(s.slowest));
        } else {
            std::printf("never");
        }
        std::printf(" | %.0f | ", s.earned / n);
        if (s.stepped > 0) {
            std::printf("%.1f / %.1f", s.stepSeconds / s.stepped,
                        static_cast<double>(s.slowestStep));
        } else {
            std::printf("never");
        }
        // Tells how many seeds the mean leaves out: 20 played and 18 stepped adds "(2 never)".
        if (s.stepped < s.played) {
            std::printf(" (%d never)", s.played - s.stepped);
        }
        std::printf(" | %.1f / %.1f | %.2f | %d / %d |\n", s.catches / n, s.launches / n,
                    s.dynamite / n, s.passed, s.played);
    }
}

} // namespace

// Exits with 0 when at least nine tenths of the seeds win, 1 when fewer do, and 2 for an unknown
// package name, so a script can use the result.
int main(int argc, char** argv) {
    int seeds = 20;
    std::uint32_t first = 1;
    const eng::AssetPackage* package = &eng::kPackage2x;
    std::string command = "./build/bench/nr_autoplay_proof";
    // Options come as name and value, so the loop moves by two and stops while argv[i + 1] is
    // still a real argument.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--seeds") {
            // At least one seed, which the division by seeds and runs.front() further down rely
            // on.
            seeds = std::max(1, std::stoi(argv[i + 1]));
        } else if (option == "--first") {
            first = static_cast<std::uint32_t>(std::stoul(argv[i + 1]));
        } else if (option == "--package") {
            package = eng::packageNamed(argv[i + 1]);
            if (!package) {
                std::fprintf(stderr, "nr_autoplay_proof: --package needs 1x or 2x\n");
                return 2;
            }
        }
        // Rebuilt from the pairs read, so the report shows the command that made it.
        command += std::string(" ") + argv[i] + " " + argv[i + 1];
    }
    std::vector<GameRun> runs;
    for (int k = 0; k < seeds; ++k) {
        runs.push_back(playGame(first + static_cast<std::uint32_t>(k), *package));
        // Progress goes to stderr, as stdout is the report and is usually sent to a file.
        std::fprintf(stderr, "seed %u: %s at level %d, %ld frames, %.2f s\n", runs.back().seed,
                     runs.back().won ? "won" : "lost",
                     runs.back().levels.empty() ? 0 : runs.back().levels.back().level,
                     runs.back().frames, runs.back().wallSeconds);
    }
    const long wins =
        std::count_if(runs.begin(), runs.end(), [](const GameRun& r) { return r.won; });

    std::printf("# The autoplayer's whole-game proof\n\n");
    std::printf("The headless game, played by the autoplayer from the main menu (New Game) "
                "through all %d levels, once per seed (seeds %u to %u), the shop between the "
                "levels included. Made by:\n\n    %s\n\n",
                LevelGame::kCountLevel, first, first + static_cast<std::uint32_t>(seeds) - 1,
                command.c_str());
    std::printf("**Whole game won on %ld of %d seeds (%.0f%%).**\n\n", wins, seeds,
                100.0 * static_cast<double>(wins) / seeds);
    std::printf("Per level, over the seeds that played it. \"Over goal\" is the money at the end "
                "minus the goal; \"Seconds to goal\" counts from the level's start (60 s "
                "levels) over the seeds that reached the goal; as the money carries over, a "
                "player ahead meets later goals at once. \"Earned in the level\" is the "
                "money at the end minus the money at the start, and \"Seconds to earn the "
                "step\" is how long the level's own catches took to make up the step from "
                "the previous goal to this one: what a player who had just scraped through "
                "the previous level needs.\n\n");
    printTable(runs);
    std::printf("\n## Per seed\n\n| Seed | Result | Last level | Money at end | Frames | "
                "Wall time (s) |\n|---:|---|---:|---:|---:|---:|\n");
    for (const GameRun& run : runs) {
        // A game that ended before any level was recorded has no last entry, so it shows level 0
        // and money 0.
        const int last = run.levels.empty() ? 0 : run.levels.back().level;
        const int money = run.levels.empty() ? 0 : run.levels.back().moneyAtEnd;
        std::printf("| %u | %s | %d | %d | %ld | %.2f |\n", run.seed, run.won ? "won" : "lost",
                    last, money, run.frames, run.wallSeconds);
    }
    const GameRun& one = runs.front();
    // With 60000 frames in 2 s of wall time the text below gives 1000 s of game time, 30000 frames
    // per second and 500 times real time.
    const double frames = static_cast<double>(one.frames);
    std::printf("\n## Speed\n\nOne whole game (seed %u, the first of this run): %ld frames "
                "(%.0f s of game time) in %.2f s of wall time, %.0f frames per second or %.0f "
                "times real time, the autoplayer's thinking included. The game's own frames "
                "(mainLoop) took %.2f s of it: %.0f frames per second of game logic, %.0f "
                "times real time.\n\n",
                one.seed, one.frames, frames * kFrameSeconds, one.wallSeconds,
                frames / one.wallSeconds, frames * kFrameSeconds / one.wallSeconds, one.gameSeconds,
                frames / one.gameSeconds, frames * kFrameSeconds / one.gameSeconds);
    // Nine tenths in whole numbers, without rounding: of 20 seeds 18 pass (180 >= 180) and 17 do
    // not (170 < 180).
    return wins * 10 >= seeds * 9 ? 0 : 1;
}

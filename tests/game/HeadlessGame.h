// Runs the whole game headless inside a test: a fresh engine, the game launched into a
// temporary data directory with a fixed seed and sent straight to the play scene of
// level 1 (or left on its menu), and a driver whose replies land in strings. With the
// asset package built, a game that asked for a frame or picture the package lacks fails
// the test when it ends; every wait for the game goes through runUntil, which fails the
// test instead of hanging when what it waits for never comes.
#pragma once

#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "automation/AutomationDriver.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/MissingAssets.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

class HeadlessGame {
public:
    // Where the game stands when the test takes over.
    enum class Start { Play, Menu };

    explicit HeadlessGame(std::uint32_t seed = 7, Start start = Start::Play) {
        mDataDir = std::filesystem::temp_directory_path() /
                   ("nr-game-test-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
        std::filesystem::remove_all(mDataDir);
        eng::Director::resetInstance();
        eng::FileUtils::destroyInstance();
        eng::FileUtils::getInstance().setWritablePath(mDataDir.string());
        eng::FileUtils::getInstance().setSearchRoot(NR_TEST_ASSETS_DIR);
        eng::UserDefault::destroyInstance();
        eng::MissingAssets::getInstance().clear();
        eng::Random::seed(seed);
        GameScene::resetNewGame();
        auto audio = std::make_unique<eng::RecordingAudio>();
        mAudio = audio.get();
        eng::AudioEngine::setInstance(std::move(audio));
        mHost = std::make_unique<DesktopHost>();
        mApp = std::make_unique<GameApp>();
        mApp->initGLContextAttrs();
        mApp->applicationDidFinishLaunching();
        // Most tests play: the play scene of level 1 takes over from the menu (without a
        // fade) in one frame, which the driver counts as frame 1.
        if (start == Start::Play) {
            GameScene::clearInstance();
            eng::Director::getInstance().replaceScene(GameScene::createScene());
            eng::Director::getInstance().mainLoop(AutomationDriver::kFrameSeconds);
        }
        mDriver = std::make_unique<AutomationDriver>(mOut, mErr, *mHost, *mAudio);
    }
    ~HeadlessGame() {
        expectNoMissingAssets();
        mDriver.reset();
        eng::Director::resetInstance();
        mApp.reset();
        mHost.reset();
        eng::AudioEngine::setInstance(nullptr);
        eng::UserDefault::destroyInstance();
        eng::FileUtils::destroyInstance();
        std::filesystem::remove_all(mDataDir);
    }

    // Runs a whole script; returns the exit status.
    int run(const std::string& script) {
        std::istringstream in(script);
        return mDriver->run(in);
    }
    AutomationDriver& driver() { return *mDriver; }
    // The sounds the game has played and stopped, as the engine's audio saw them.
    eng::RecordingAudio& audio() { return *mAudio; }
    // Runs frames one at a time until `done()` holds, at most `maxFrames` of them, and
    // returns how many ran. Running out, or a frame that fails, fails the test with a
    // message naming `what` was awaited.
    int runUntil(const std::function<bool()>& done, int maxFrames, std::string_view what) {
        for (int ran = 0;; ++ran) {
            if (done()) {
                return ran;
            }
            if (ran == maxFrames) {
                ADD_FAILURE() << "still waiting for " << what << " after " << maxFrames
                              << " frames";
                return ran;
            }
            if (run("frames 1\n") != 0) {
                ADD_FAILURE() << "a frame failed while waiting for " << what << ": " << err();
                return ran;
            }
        }
    }
    // The usual waits of the play scene. A launch reaches the field's edge in under 2 s; the
    // slowest catch (a big nugget from the far corner, at 2.2) is home and collected in 17 s.
    static constexpr int kFramesClawOut = 600;
    static constexpr int kFramesClawHome = 1200;
    int runUntilClawTurnsBack() {
        return runUntil([] { return playScene() && playScene()->isMoveBackRope(); }, kFramesClawOut,
                        "the claw to turn back");
    }
    int runUntilSwingingAgain() {
        return runUntil(
            [] {
                return playScene() && playScene()->isRotateRope() &&
                       !playScene()->isCollectTarget();
            },
            kFramesClawHome, "the rope to swing again");
    }
    // Fails the test when the game has asked for a frame or picture that the asset package
    // lacks (without the package every name is missing, and none counts), then forgets them.
    void expectNoMissingAssets() {
        eng::MissingAssets& missing = eng::MissingAssets::getInstance();
        if (hasAssetPackage() && !missing.getNames().empty()) {
            std::string names;
            for (const std::string& name : missing.getNames()) {
                names += "\n  " + name;
            }
            ADD_FAILURE() << "the game asked for what the asset package lacks:" << names;
        }
        missing.clear();
    }
    std::string out() const { return mOut.str(); }
    std::string err() const { return mErr.str(); }
    // The asset package has been built for the tests (the play scene and the buttons take
    // their sizes from its frames).
    static bool hasAssetPackage() {
        return std::filesystem::exists(std::string(NR_TEST_ASSETS_DIR) + "MainGame.plist");
    }

private:
    static GameScene* playScene() { return GameScene::running(); }

    std::filesystem::path mDataDir;
    std::ostringstream mOut;
    std::ostringstream mErr;
    eng::RecordingAudio* mAudio = nullptr;
    std::unique_ptr<DesktopHost> mHost;
    std::unique_ptr<GameApp> mApp;
    std::unique_ptr<AutomationDriver> mDriver;
};

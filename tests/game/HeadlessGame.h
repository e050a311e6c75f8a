// Runs the whole game headless inside a test: a fresh engine, the game launched into a
// temporary data directory with a fixed seed and sent straight to the play scene of
// level 1 (or left on its menu), and a driver whose replies land in strings.
#pragma once

#include "app/AutomationDriver.h"
#include "app/DesktopHost.h"
#include "app/GameApp.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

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
    std::string out() const { return mOut.str(); }
    std::string err() const { return mErr.str(); }

private:
    std::filesystem::path mDataDir;
    std::ostringstream mOut;
    std::ostringstream mErr;
    eng::RecordingAudio* mAudio = nullptr;
    std::unique_ptr<DesktopHost> mHost;
    std::unique_ptr<GameApp> mApp;
    std::unique_ptr<AutomationDriver> mDriver;
};

// The fixture of the tests that play a level: the headless game (skipped without the asset
// package, whose frames give the play scene its sizes), a level built from a test's own
// layout, and short ways to run the driver, to launch the claw and to wait for it.
#pragma once

#include "HeadlessGame.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"

#include <gtest/gtest.h>
#include <span>
#include <string>

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HeadlessGame::hasAssetPackage()) {
            GTEST_SKIP() << "the play scene measures itself on the asset package";
        }
        mGame = std::make_unique<HeadlessGame>();
    }
    void TearDown() override {
        mGame.reset();
        LevelGame::setLayoutForTesting({});
    }

    // Starts level 1 built from `layout` and waits for the fade to end.
    void playLayout(std::span<const Placement> layout) {
        LevelGame::setLayoutForTesting(layout);
        run("level 1\nframes 31\n");
        ASSERT_FALSE(eng::Director::getInstance().isInTransition());
    }
    void run(const std::string& script) { ASSERT_EQ(mGame->run(script), 0) << mGame->err(); }
    void frames(int count) { run("frames " + std::to_string(count) + "\n"); }
    // See HeadlessGame::runUntil.
    int runUntil(const std::function<bool()>& done, int maxFrames, std::string_view what) {
        return mGame->runUntil(done, maxFrames, what);
    }
    void untilClawTurnsBack() { mGame->runUntilClawTurnsBack(); }
    GameScene& scene() { return *GameScene::getInstance(); }
    // Launches at `angle` degrees on the next frame, with the rope and claw turned there as
    // the swing would have left them.
    void launchAt(float angle) {
        scene().getRope()->setRotation(angle);
        scene().getHook()->setRotation(angle);
        run("tap 480 300\n");
    }

    std::unique_ptr<HeadlessGame> mGame;
};

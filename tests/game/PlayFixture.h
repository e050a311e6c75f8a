// The fixture of the tests that play a level: the shared game fixture (skipped without the
// asset package, whose frames give the play scene its sizes), a level built from a test's
// own layout, and short ways to launch the claw and to wait for it.
#pragma once

#include "GameFixture.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"

#include <gtest/gtest.h>
#include <span>

class PlayFixture : public GameTest {
protected:
    PlayFixture()
        : GameTest({.needsPackage = "the play scene measures itself on the asset package"}) {}

    // Starts level 1 built from `layout` and waits for the fade to end.
    void playLayout(std::span<const Placement> layout) {
        LevelGame::setLayoutForTesting(layout);
        run("level 1\nframes 31\n");
        ASSERT_FALSE(eng::Director::getInstance().isInTransition());
    }
    void untilClawTurnsBack() { mGame->runUntilClawTurnsBack(); }
    // Launches at `angle` degrees on the next frame, with the rope and claw turned there as
    // the swing would have left them.
    void launchAt(float angle) {
        scene().getRope()->setRotation(angle);
        scene().getHook()->setRotation(angle);
        run("tap 480 300\n");
    }
};

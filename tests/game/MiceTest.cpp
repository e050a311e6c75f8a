// The walking mice: placed by the level, walking back and forth at their pace, turning at
// each end, animating, caught by the claw, paused and resumed with the game. Played through
// the headless game on real frames of the asset package.
#include "PlayFixture.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "targets/MouseDiamond.h"
#include "targets/MouseNormal.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The length of one game frame in seconds; dividing a duration by it gives frames, so 0.15 s is 9.
constexpr float kDt = 1.0f / 60.0f;
// The walk-cycle frames are 44 points wide.
constexpr float kRadiusMouse = 22;
// How far below the claw's position a caught mouse hangs.
constexpr float kFollowMouse = 23;

// Tests build a level from a layout, step the game frame by frame and compare the mouse's
// position, facing and shown frame with values worked out from its placement.
class MiceTest : public PlayFixture {
protected:
    // Starts level 1 built from `layout` in a fresh game and waits for the fade to end.
    void play(std::span<const Placement> layout) {
        // Tests call this once per case in a loop, so the restart keeps one case's game out of the
        // next.
        restart();
        playLayout(layout);
    }
    // The layouts here hold a single mouse, so the first target is the one under test.
    BaseTarget* first() { return scene().getArrTargetAll()[0]; }
    // The position change of the next frame.
    eng::Vec2 stepOfNextFrame(const BaseTarget* mouse) {
        const eng::Vec2 before = mouse->getPosition();
        frames(1);
        return mouse->getPosition() - before;
    }
};

struct WalkCase {
    const char* what;
    Placement placement;
    const char* framePrefix;
};

// Between them the rows cover both kinds of mouse, both directions, and a flat and a slanted path.
const WalkCase kWalks[] = {
    {"plain mouse walking flat to the right", mouse(260, 190, 700, 190), "mouse-"},
    {"gem mouse walking slanted to the left", gemMouse(750, 400, 363, 405), "gem-mouse-"},
};

// The layouts use whole coordinates, which float holds exactly, so positions can be compared with
// ==.
eng::Vec2 startOf(const Placement& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}
eng::Vec2 endOf(const Placement& p) {
    return {static_cast<float>(p.toX), static_cast<float>(p.toY)};
}

TEST_F(MiceTest, LevelPlacesEachMouseAtItsStartFacingTheWayItSetsOff) {
    struct PlaceCase {
        Placement placement;
        const char* typeName;
        int value;
        // The expected horizontal scale: 1 faces right, -1 is the mirrored picture facing left.
        float facing;
    };
    const PlaceCase cases[] = {
        {mouse(260, 190, 700, 190), "MouseNormal", 2, 1},
        {mouse(700, 190, 260, 190), "MouseNormal", 2, -1},
        {gemMouse(750, 400, 363, 405), "MouseDiamond", 602, -1},
        {gemMouse(300, 300, 300, 200), "MouseDiamond", 602, -1}, // no way right: mirrored
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.typeName + std::to_string(c.placement.x) + "->" +
                     std::to_string(c.placement.toX));
        // The layout has to be set before create(), which builds the level from it.
        LevelGame::setLayoutForTesting(std::span(&c.placement, 1));
        LevelGame* level = LevelGame::create(1);
        ASSERT_EQ(level->getArrTarget().size(), 1u);
        BaseTarget* mouse = level->getArrTarget()[0];
        EXPECT_STREQ(mouse->typeName(), c.typeName);
        EXPECT_EQ(mouse->getTypeTarget(), c.placement.kind);
        EXPECT_EQ(mouse->getPosition(), startOf(c.placement));
        EXPECT_EQ(mouse->getScaleX(), c.facing);
        EXPECT_EQ(mouse->getGlobalZOrder(), 9);
        EXPECT_FLOAT_EQ(mouse->getRadiusTarget(), kRadiusMouse);
        EXPECT_FLOAT_EQ(mouse->getRadiusFollow(), kFollowMouse);
        EXPECT_EQ(mouse->getScoreWithTarget(scene().getBoosts(), GameScene::mCountBombGame),
                  c.value);
    }
}

TEST_F(MiceTest, MouseWalksToItsEndWaitsTurnsAndWalksBackAtTheSamePace) {
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.what);
        play(std::span(&c.placement, 1));
        BaseTarget* mouse = first();
        const eng::Vec2 start = startOf(c.placement);
        const eng::Vec2 end = endOf(c.placement);
        // Only the horizontal distance sets a leg's time, slanted or not.
        const float leg = std::abs(start.x - end.x) * 0.009f;
        // The first row walks 440 points in 440 * 0.009 = 3.96 s, or 237.6 frames, about 1.85
        // points a frame. The slanted one covers 387 points across at the same 1.85 and drifts 5 /
        // 209, about 0.024, upwards each frame.
        const eng::Vec2 perFrame = (end - start) * (kDt / leg);
        const float facing = mouse->getScaleX();

        const eng::Vec2 out = stepOfNextFrame(mouse);
        EXPECT_NEAR(out.x, perFrame.x, 1e-3f);
        EXPECT_NEAR(out.y, perFrame.y, 1e-3f);

        // The exact comparison works only because a leg finishes precisely on its end point; 1200
        // frames is just a limit, well above the 238 of the longer leg.
        runUntil([&] { return mouse->getPosition() == end; }, 1200, "the mouse at its end");
        EXPECT_EQ(mouse->getScaleX(), facing) << "turned before the wait";
        // 0.15 s standing at the end, then the turn.
        const int wait =
            runUntil([&] { return mouse->getScaleX() != facing; }, 60, "the mouse to turn");
        // 0.15 s is 9 frames, give or take the one in which the wait begins or ends.
        EXPECT_NEAR(wait, 0.15f / kDt, 1.0f);
        EXPECT_EQ(mouse->getScaleX(), -facing);

        const eng::Vec2 back = stepOfNextFrame(mouse);
        EXPECT_NEAR(back.x, -perFrame.x, 1e-3f);
        EXPECT_NEAR(back.y, -perFrame.y, 1e-3f);
        const int toStart =
            runUntil([&] { return mouse->getPosition() == start; }, 1200, "the mouse back home");
        // The 1 is the frame spent in stepOfNextFrame. Wait and walk are checked as one sum so
        // that their roundings do not add up: (0.15 + 3.96) * 60 = 246.6 frames for the first row.
        EXPECT_NEAR(wait + 1 + toStart, (0.15f + leg) / kDt, 1.0f);
        // The wait at the start is as long as at the end, about 9 frames, so 12 leaves a small
        // margin.
        runUntil([&] { return mouse->getScaleX() == facing; }, 12,
                 "the mouse to turn at its start");
    }
}

TEST_F(MiceTest, WalkCycleShowsItsFourFramesInOrderATenthOfASecondEach) {
    constexpr int kCycle = 24; // 0.4 s at 60 frames per second
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.what);
        play(std::span(&c.placement, 1));
        auto* mouse = static_cast<eng::Sprite*>(first());
        std::vector<std::string> shown;
        // Three cycles give 72 samples. With a change about every 6 frames that makes some 11
        // changes, hence the lower limit of 10 at the end.
        for (int frame = 0; frame < 3 * kCycle; ++frame) {
            frames(1);
            shown.push_back(mouse->getFrameName());
        }
        int run = 0;
        int changes = 0;
        for (std::size_t i = 1; i < shown.size(); ++i) {
            // Counts the samples since the last change, so at a change it holds how long the
            // previous picture stayed.
            ++run;
            // Samples of the last cycle have no partner 24 frames later and are left out.
            if (i + kCycle < shown.size()) {
                EXPECT_EQ(shown[i + kCycle], shown[i]) << "the cycle is not 0.4 s long";
            }
            if (shown[i] == shown[i - 1]) {
                continue;
            }
            // The frame number is the last character before ".png".
            const int before = shown[i - 1][shown[i - 1].size() - 5] - '0';
            const int after = shown[i][shown[i].size() - 5] - '0';
            EXPECT_EQ(shown[i], c.framePrefix + std::to_string(after) + ".png");
            // The pictures are numbered 0 to 3, and 3 is followed by 0.
            EXPECT_EQ(after, (before + 1) % 4) << shown[i - 1] << " -> " << shown[i];
            // Within a display frame of 0.1 s: the summed 1/60 s steps may end a cycle one
            // frame late and start the next one frame short.
            if (changes > 0) {
                // The first change is skipped because recording may begin partway through a
                // picture's stay, which would make its count too short.
                EXPECT_NEAR(run, 6, 1) << shown[i - 1] << " stayed " << run << " frames";
            }
            ++changes;
            run = 0;
        }
        EXPECT_GE(changes, 10);
    }
}

TEST_F(MiceTest, CaughtMouseStopsWhereItIsAndHangsOnTheClawFacingItsWay) {
    // Walking to and fro under a straight-down claw, it is always in reach.
    const Placement layout[] = {mouse(440, 300, 500, 300)};
    play(layout);
    BaseTarget* mouse = first();
    // Rope and claw are both set upright, so the launch goes straight down whatever angle the
    // swing had reached.
    scene().getRope()->setRotation(0);
    scene().getHook()->setRotation(0);
    run("tap 480 300\n");
    untilClawTurnsBack();
    // Everything below depends on the catch, so a miss ends the test here.
    ASSERT_EQ(scene().getTargetEate(), mouse);
    // No action left means walk, turn and animation have all ended, not only the movement.
    EXPECT_EQ(mouse->getNumberOfRunningActions(), 0u);
    const float facing = mouse->getScaleX();
    const std::string look = static_cast<eng::Sprite*>(mouse)->getFrameName();

    // 30 frames are one 24-frame cycle plus 6, so an animation still running would have moved on
    // to another picture instead of coming back to the same one.
    frames(30);
    EXPECT_EQ(mouse->getScaleX(), facing);
    EXPECT_EQ(static_cast<eng::Sprite*>(mouse)->getFrameName(), look);
    // A placed mouse is drawn at 9; the catch raises it to 12.
    EXPECT_EQ(mouse->getGlobalZOrder(), 12);
    const eng::Vec2 hook = scene().getHook()->getPosition();
    EXPECT_FLOAT_EQ(mouse->getPositionX(), hook.x);
    EXPECT_FLOAT_EQ(mouse->getPositionY(), hook.y - kFollowMouse);
}

TEST_F(MiceTest, PauseFreezesTheMouseMidStepAndResumeWalksOnAtPriorityTen) {
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.what);
        play(std::span(&c.placement, 1));
        BaseTarget* mouse = first();
        const eng::Vec2 start = startOf(c.placement);
        const eng::Vec2 end = endOf(c.placement);
        // The distance cancels out and leaves only the direction: kDt / 0.009, about 1.85 points a
        // frame, positive to the right and negative to the left.
        const float perFrameX = (end.x - start.x) * kDt / (std::abs(end.x - start.x) * 0.009f);
        scene().handlePauseGame();
        const eng::Vec2 frozen = mouse->getPosition();
        const std::string look = static_cast<eng::Sprite*>(mouse)->getFrameName();
        // 60 frames are two and a half walk cycles, so a running animation would stand two
        // pictures further on.
        frames(60);
        EXPECT_EQ(mouse->getPosition(), frozen);
        EXPECT_EQ(static_cast<eng::Sprite*>(mouse)->getFrameName(), look);
        EXPECT_EQ(mouse->getGlobalZOrder(), 0);

        scene().handleUnpauseGame();
        // Resuming gives 10, not the 9 the mouse had when the level placed it.
        EXPECT_EQ(mouse->getGlobalZOrder(), 10);
        // The first frame after the pause makes one ordinary step: the paused second is neither
        // caught up nor does the walk start over.
        EXPECT_NEAR(stepOfNextFrame(mouse).x, perFrameX, 1e-3f);
    }
}

} // namespace

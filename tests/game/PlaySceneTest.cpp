// The rope's swing, launch, catch and reel-in, played through the headless game on real
// frames of the asset package.
#include "PlayFixture.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "targets/BaseTarget.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PlaySceneTest : public PlayFixture {
protected:
    void play(std::span<const Placement> layout) { playLayout(layout); }
    float ropeScale() { return scene().getRope()->getScaleY(); }
};

// Where a claw launched straight down first reaches y <= 0: the frame and its point.
struct EdgeFrame {
    int frame;
    float hookY;
};

EdgeFrame straightDownEdge() {
    float scale = GameScene::kScaleRopeRest;
    for (int frame = 1;; ++frame) {
        scale = scale + kDt * GameScene::kSpeedMoveOutRope;
        const float y = GameScene::kPositionRope.y - 20.0f * scale;
        if (y <= 0) {
            return {frame, y};
        }
    }
}

const Placement kFarCorner[] = {still(kTargetStoneSmall, 30, 440)};

TEST_F(PlaySceneTest, SwingStaysWithinOneStepOfSeventyEightAndTurnsTheNextFrame) {
    play(kFarCorner);
    const float limit = GameScene::kAngleTurnRope + GameScene::kSpeedRotateRope * kDt + 1e-3f;
    float previous = scene().getRope()->getRotation();
    bool previousBeyond = false;
    int turns = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        frames(1);
        const float angle = scene().getRope()->getRotation();
        ASSERT_LE(std::abs(angle), limit) << "frame " << i;
        if (previousBeyond) {
            ASSERT_LT(std::abs(angle), std::abs(previous)) << "no turn after passing 78";
            ++turns;
        }
        previousBeyond =
            std::abs(angle) > GameScene::kAngleTurnRope && std::abs(angle) > std::abs(previous);
        previous = angle;
    }
    EXPECT_GE(turns, 10);
}

TEST_F(PlaySceneTest, StraightDownLaunchTurnsOnTheFirstFrameAtTheBottomAndComesHomeExactly) {
    play(kFarCorner);
    launchAt(0);
    const EdgeFrame edge = straightDownEdge();
    frames(edge.frame - 1);
    EXPECT_FALSE(scene().isMoveBackRope());
    EXPECT_GT(scene().getHook()->getPositionY(), 0);
    frames(1);
    EXPECT_TRUE(scene().isMoveBackRope());
    EXPECT_FLOAT_EQ(scene().getHook()->getPositionX(), 469);
    EXPECT_EQ(scene().getHook()->getPositionY(), edge.hookY);

    // Empty, it comes back at 18.0 per second and stops on the first frame at or below 1.8.
    const float step = kDt * GameScene::kSpeedMoveBackEmpty;
    for (float scale = ropeScale() - step; scale > GameScene::kScaleRopeRest; scale -= step) {
        frames(1);
        ASSERT_TRUE(scene().isMoveRope()) << "home early, at " << ropeScale();
        ASSERT_FLOAT_EQ(ropeScale(), scale);
    }
    frames(1);
    EXPECT_FALSE(scene().isMoveRope());
    EXPECT_EQ(ropeScale(), GameScene::kScaleRopeRest);
    EXPECT_EQ(scene().getHook()->getPosition(), eng::Vec2(469, 543 - 36));
    EXPECT_TRUE(scene().isRotateRope());
}

TEST_F(PlaySceneTest, SideEdgeSendsTheEmptyClawBackAtEighteen) {
    play(kFarCorner);
    launchAt(70);
    untilClawTurnsBack();
    EXPECT_LE(scene().getHook()->getPositionX(), 0);
    const float before = ropeScale();
    frames(1);
    EXPECT_NEAR(before - ropeScale(), kDt * 18.0f, 1e-5f);
}

TEST_F(PlaySceneTest, CatchOnTheFrameTheClawWouldLeaveTheFieldIsACatch) {
    const EdgeFrame edge = straightDownEdge();
    // A diamond (radius 20) the test points, 26.5 below the claw, touch on that frame only.
    const Placement layout[] = {
        still(kTargetDiamond, 469, static_cast<int>(std::round(edge.hookY - 45.5f)))};
    play(layout);
    launchAt(0);
    frames(edge.frame - 1);
    EXPECT_EQ(scene().getTargetEate(), nullptr);
    frames(1);
    ASSERT_NE(scene().getTargetEate(), nullptr);
    EXPECT_TRUE(scene().isMoveBackRope());
}

TEST_F(PlaySceneTest, OnlyTheFirstTargetInListOrderIsCaughtWhenTwoAreTouched) {
    // Two alike diamonds in one place: both are touched on the same frame.
    const Placement layout[] = {still(kTargetDiamond, 469, 250), still(kTargetDiamond, 469, 250)};
    play(layout);
    launchAt(0);
    untilClawTurnsBack();
    EXPECT_EQ(scene().getTargetEate(), scene().getArrTargetAll()[0]);
    EXPECT_TRUE(scene().getHook()->isClosed());
}

TEST_F(PlaySceneTest, OutermostTestPointCatchesButTheClawsOuterEdgeDoesNot) {
    // Test points run from x 450 to 488, 1.31 apart, on a straight-down claw; a diamond has
    // radius 20, so at x 431 only the outermost point reaches it.
    const Placement touchedByOutermost[] = {still(kTargetDiamond, 431, 200)};
    play(touchedByOutermost);
    launchAt(0);
    untilClawTurnsBack();
    EXPECT_NE(scene().getTargetEate(), nullptr);

    restart();
    // 21 from the outermost point: over the edge of the claw's half, outside every point.
    const Placement besideTheClaw[] = {still(kTargetDiamond, 429, 200)};
    play(besideTheClaw);
    launchAt(0);
    untilClawTurnsBack();
    EXPECT_EQ(scene().getTargetEate(), nullptr)
        << "caught with the claw at y " << scene().getHook()->getPositionY() << " x "
        << scene().getHook()->getPositionX();
    EXPECT_LE(scene().getHook()->getPositionY(), 0);
}

TEST_F(PlaySceneTest, CaughtTargetHangsBelowTheClawAndIsCollectedAtHome) {
    const Placement layout[] = {still(kTargetGoldTiny, 469, 300)};
    play(layout);
    launchAt(0);
    untilClawTurnsBack();
    BaseTarget* target = scene().getTargetEate();
    ASSERT_NE(target, nullptr);
    const float before = ropeScale();
    frames(1);
    EXPECT_NEAR(before - ropeScale(), kDt * 8.0f, 1e-5f); // a tiny nugget reels at 8.0
    EXPECT_FLOAT_EQ(target->getPositionY(),
                    scene().getHook()->getPositionY() - target->getRadiusFollow());
    runUntil([this] { return !scene().isMoveRope(); }, HeadlessGame::kFramesClawHome,
             "the catch to reach the top");
    EXPECT_TRUE(scene().isCollectTarget());
    runUntil([this] { return !scene().isCollectTarget(); }, 120, "the catch to be collected");
    EXPECT_EQ(GameScene::mScoreGame, 50);
    // Collected: out of play, parked, and a new swing from a whole-number angle.
    EXPECT_FALSE(target->isVisible());
    EXPECT_EQ(target->getPosition(), eng::Vec2(-2000, -2000));
    EXPECT_TRUE(scene().getArrTargetLive().empty());
    EXPECT_EQ(scene().getArrTargetAll().size(), 1u);
    // The new angle is whole; the frame that ended the catch has already swung it one step.
    const float step = kDt * GameScene::kSpeedRotateRope;
    const float start =
        scene().getRope()->getRotation() + (scene().isRotateIncrease() ? -step : step);
    EXPECT_NEAR(start, std::round(start), 1e-3f);
    EXPECT_LE(std::abs(start), 59);
    EXPECT_FALSE(scene().getHook()->isClosed());
}

TEST_F(PlaySceneTest, PauseAndResumeRestoreTheDrawingPriorities) {
    const Placement layout[] = {still(kTargetGoldBig, 469, 300), still(kTargetStoneBig, 100, 100)};
    play(layout);
    launchAt(0);
    untilClawTurnsBack();
    BaseTarget* caught = scene().getTargetEate();
    ASSERT_NE(caught, nullptr);
    BaseTarget* other = scene().getArrTargetAll()[1];
    Hook* hook = scene().getHook();
    run("key back\nframes 1\n");
    ASSERT_TRUE(scene().isPauseGame());
    const std::vector<const eng::Node*> raised = {
        caught, other, scene().getRope(), hook->getSpriteHookLeft(), hook->getSpriteHookRight()};
    for (const eng::Node* node : raised) {
        EXPECT_EQ(node->getGlobalZOrder(), 0);
    }
    const float scale = ropeScale();
    frames(120);
    EXPECT_EQ(ropeScale(), scale) << "the rope stands still while paused";
    // Back closes the pause dialog once it has grown in; play resumes when it has gone.
    run("key back\nframes 30\n");
    ASSERT_FALSE(scene().isPauseGame());
    EXPECT_EQ(caught->getGlobalZOrder(), 12);
    EXPECT_EQ(other->getGlobalZOrder(), 10);
    EXPECT_EQ(scene().getRope()->getGlobalZOrder(), 13);
    EXPECT_EQ(hook->getSpriteHookLeft()->getGlobalZOrder(), 15);
    EXPECT_EQ(hook->getSpriteHookRight()->getGlobalZOrder(), 8);
}

TEST_F(PlaySceneTest, TapWhileTheClawIsOutIsNotClaimed) {
    play(kFarCorner);
    launchAt(0);
    frames(5);
    const float scale = ropeScale();
    run("tap 480 300\nframes 1\nsounds\n");
    EXPECT_FLOAT_EQ(ropeScale(), scale + kDt * GameScene::kSpeedMoveOutRope);
    const std::string out = mGame->out();
    EXPECT_EQ(out.find("dig.wav", out.find("dig.wav") + 1), std::string::npos)
        << "one dig sound for one launch: " << out;
}

TEST_F(PlaySceneTest, TapWhileACatchIsCollectedIsNotClaimed) {
    const Placement layout[] = {still(kTargetGoldTiny, 469, 300)};
    play(layout);
    launchAt(0);
    runUntil([this] { return scene().isCollectTarget(); }, HeadlessGame::kFramesClawHome,
             "the catch to reach the top");
    run("sounds\ntap 480 300\nframes 1\n");
    const std::size_t from = mGame->out().size();
    run("sounds\n");
    EXPECT_EQ(mGame->out().find("dig.wav", from), std::string::npos)
        << "launched during the collection: " << mGame->out().substr(from);
    EXPECT_FALSE(scene().isMoveRope());
    mGame->runUntilSwingingAgain();
    frames(5);
    EXPECT_FALSE(scene().isMoveRope()) << "the tap was kept for after the collection";
    EXPECT_FLOAT_EQ(ropeScale(), GameScene::kScaleRopeRest);
}

} // namespace

// The TNT barrel: its look and rectangle, the blast's reach, and the chain reaction that
// sets off the barrels within reach one after another. Played through the headless game on
// real frames of the asset package; the chain is started as the claw's catch starts it.
#include "PlayFixture.h"
#include "automation/Invariants.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "targets/TntTarget.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The barrel's frames are 50 x 60 points.
constexpr float kHalfWidth = 25;
constexpr float kHalfHeight = 30;
const eng::Vec2 kParked(-2000, -2000);

class TntTest : public PlayFixture {
protected:
    // Starts level 1 built from `layout`; the explosion sounds so far are forgotten.
    void play(std::span<const Placement> layout) {
        playLayout(layout);
        explosionSounds();
    }
    BaseTarget* target(std::size_t index) { return scene().getArrTargetAll()[index]; }
    TntTarget* barrel(std::size_t index) { return dynamic_cast<TntTarget*>(target(index)); }
    bool isLive(std::size_t index) { return scene().getArrTargetLive().contains(target(index)); }
    bool isGone(std::size_t index) {
        return !isLive(index) && !target(index)->isVisible() &&
               target(index)->getPosition() == kParked;
    }
    // The barrel the claw has caught, set off as the catch does it.
    void catchBarrel(std::size_t index) {
        barrel(index)->handleEateTarget();
        barrel(index)->setFirtBombExplode();
        barrel(index)->enableBombExplode();
        scene().handleBombExplode();
    }
    // Explosion sounds since the last call.
    int explosionSounds() {
        auto& audio = dynamic_cast<eng::RecordingAudio&>(eng::AudioEngine::getInstance());
        int count = 0;
        for (const eng::AudioCall& call : audio.takeCalls()) {
            if (call.kind == eng::AudioCall::Kind::Play && call.file == "sound/explosive.wav") {
                EXPECT_FALSE(call.loop);
                ++count;
            }
        }
        return count;
    }
};

TEST_F(TntTest, BarrelLiesAsPlacedAndTurnsIntoTheWreckedOneOnTheClaw) {
    const Placement layout[] = {tnt(300, 200)};
    play(layout);
    TntTarget* tnt = barrel(0);
    ASSERT_NE(tnt, nullptr);
    EXPECT_EQ(tnt->getTypeTarget(), kTargetTnt);
    EXPECT_EQ(tnt->getPosition(), eng::Vec2(300, 200));
    EXPECT_EQ(tnt->getFrameName(), "explosive.png");
    EXPECT_FLOAT_EQ(tnt->getRadiusTarget(), kHalfWidth);
    EXPECT_FLOAT_EQ(tnt->getRadiusFollow(), 30);
    EXPECT_EQ(tnt->getGlobalZOrder(), 10);
    EXPECT_EQ(tnt->getScoreWithTarget(scene().getBoosts(), GameScene::mCountBombGame), 1);
    EXPECT_FLOAT_EQ(tnt->getSpeedMoveHookBack(scene().getBoosts()), 8.5f);
    EXPECT_FALSE(tnt->isBombExplode());
    EXPECT_FALSE(tnt->isFirtBombExplode());
    ASSERT_NE(tnt->getSpriteExplode(), nullptr);
    EXPECT_EQ(tnt->getSpriteExplode()->getParent(), &scene());
    EXPECT_FALSE(tnt->getSpriteExplode()->isVisible());

    tnt->setFirtBombExplode();
    EXPECT_EQ(tnt->getFrameName(), "explosive-2.png");
    EXPECT_EQ(tnt->getScaleX(), 0.75f);
    EXPECT_EQ(tnt->getScaleY(), 0.75f);
    EXPECT_EQ(tnt->getGlobalZOrder(), 12);
    EXPECT_TRUE(tnt->isFirtBombExplode());
    EXPECT_FALSE(tnt->isBombExplode()) << "wrecking does not mark it";
}

TEST_F(TntTest, PointTestUsesTheUnscaledFrameRectangleEdgesIncluded) {
    const Placement layout[] = {tnt(300, 200)};
    play(layout);
    struct PointCase {
        eng::Vec2 offset;
        bool inside;
    };
    const PointCase cases[] = {
        {{0, 0}, true},
        {{kHalfWidth, 0}, true},
        {{-kHalfWidth, -kHalfHeight}, true},
        {{kHalfWidth, kHalfHeight}, true},
        {{24, 29}, true}, // a corner, far outside the circle of radius 25
        {{kHalfWidth + 0.5f, 0}, false},
        {{-kHalfWidth - 0.5f, 0}, false},
        {{0, kHalfHeight + 0.5f}, false},
        {{0, -kHalfHeight - 0.5f}, false},
        {{kHalfWidth + 0.5f, kHalfHeight + 0.5f}, false},
    };
    TntTarget* tnt = barrel(0);
    for (const bool wrecked : {false, true}) {
        if (wrecked) {
            tnt->setFirtBombExplode(); // scaled to 0.75; the test does not shrink
        }
        for (const PointCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.offset.x) + ", " + std::to_string(c.offset.y) +
                         (wrecked ? " wrecked" : " lying"));
            EXPECT_EQ(tnt->isContainPoint(eng::Vec2(300, 200) + c.offset), c.inside);
        }
    }
}

TEST_F(TntTest, BlastDestroysTargetsWithinTheirRadiusPlus170OnWholePointDistances) {
    struct ReachCase {
        eng::Vec2 offset; // from the barrel to a diamond (radius 20): reach 190
        bool reached;
    };
    const ReachCase cases[] = {
        {{190.0f, 0}, true},      {{190.9f, 0}, true},       {{-190.9f, 0}, true},
        {{191.0f, 0}, false},     {{0, -191.5f}, false},     {{0, 190.5f}, true},
        {{134.9f, 134.9f}, true}, {{134.0f, 135.0f}, false}, // whole: 189.5 and 190.2
    };
    const eng::Vec2 at(480, 320);
    std::vector<Placement> layout = {tnt(480, 320)};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        layout.push_back(still(kTargetDiamond, 480, 320));
    }
    play(layout);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        target(i + 1)->setPosition(at + cases[i].offset);
    }

    catchBarrel(0);
    EXPECT_EQ(explosionSounds(), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::to_string(cases[i].offset.x) + ", " + std::to_string(cases[i].offset.y));
        if (cases[i].reached) {
            EXPECT_TRUE(isGone(i + 1));
        } else {
            EXPECT_TRUE(isLive(i + 1));
            EXPECT_TRUE(target(i + 1)->isVisible());
            EXPECT_EQ(target(i + 1)->getPosition(), at + cases[i].offset);
        }
    }
    // The barrel on the claw leaves the list but stays to be reeled in; its blast plays
    // where it was caught for 0.36 s.
    EXPECT_FALSE(isLive(0));
    EXPECT_TRUE(barrel(0)->isVisible());
    EXPECT_EQ(barrel(0)->getPosition(), at);
    eng::Sprite* blast = barrel(0)->getSpriteExplode();
    EXPECT_TRUE(blast->isVisible());
    EXPECT_EQ(blast->getPosition(), at);
    EXPECT_EQ(blast->getFrameName(), "tnt-explosion-0.png");
    frames(21);
    EXPECT_TRUE(blast->isVisible());
    EXPECT_EQ(blast->getFrameName(), "tnt-explosion-11.png");
    frames(1);
    EXPECT_FALSE(blast->isVisible());
    EXPECT_TRUE(barrel(0)->isVisible());
    EXPECT_EQ(explosionSounds(), 0) << "no barrel was left to set off";
}

// Barrel 1 is caught. It reaches barrels 0 and 2 (150 and 50 away), but neither the
// diamonds beside barrels 0 and 2 nor the mouse walking by barrel 0; those are within the
// reach of their own barrel only. Barrel 0 goes first though barrel 2 is nearer: list order.
const Placement kChain[] = {
    tnt(100, 300),                   // 0
    tnt(250, 300),                   // 1, caught
    tnt(300, 300),                   // 2
    still(kTargetDiamond, 40, 300),  // 3, by barrel 0
    still(kTargetDiamond, 470, 300), // 4, by barrel 2
    mouse(20, 150, 60, 150),         // 5, by barrel 0
};

TEST_F(TntTest, ChainSetsOffOneBarrelPerCallInListOrderAndKeepsTheOneOnTheClaw) {
    play(kChain);
    catchBarrel(1);
    EXPECT_EQ(explosionSounds(), 1);
    EXPECT_TRUE(barrel(0)->isBombExplode());
    EXPECT_TRUE(barrel(2)->isBombExplode());
    for (std::size_t i : {0, 2, 3, 4, 5}) {
        EXPECT_TRUE(isLive(i)) << i;
        EXPECT_TRUE(target(i)->isVisible()) << i;
    }

    scene().handleBombExplode();
    EXPECT_EQ(explosionSounds(), 1);
    EXPECT_TRUE(isGone(0)) << "the first marked barrel in list order goes first";
    EXPECT_TRUE(isGone(3));
    EXPECT_TRUE(isGone(5));
    EXPECT_EQ(target(5)->getNumberOfRunningActions(), 0u) << "a blown-up mouse walks on";
    EXPECT_TRUE(isLive(2));
    EXPECT_TRUE(barrel(2)->isVisible());
    EXPECT_TRUE(isLive(4));

    scene().handleBombExplode();
    EXPECT_EQ(explosionSounds(), 1);
    EXPECT_TRUE(isGone(2));
    EXPECT_TRUE(isGone(4));
    EXPECT_TRUE(scene().getArrTargetLive().empty());

    scene().handleBombExplode();
    EXPECT_EQ(explosionSounds(), 0);
    EXPECT_TRUE(barrel(1)->isVisible()) << "the barrel on the claw is reeled in, not blown away";
    EXPECT_EQ(barrel(1)->getFrameName(), "explosive-2.png");
}

TEST_F(TntTest, EachBarrelOfTheChainGoesOffWhenTheBlastBeforeItEnds) {
    play(kChain);
    catchBarrel(1);
    EXPECT_EQ(explosionSounds(), 1);
    // 0.36 s of blast: the 22nd frame at 60 frames per second ends it.
    for (const std::size_t next : {0, 2}) {
        SCOPED_TRACE(next);
        frames(21);
        EXPECT_EQ(explosionSounds(), 0);
        EXPECT_TRUE(barrel(next)->isVisible());
        frames(1);
        EXPECT_EQ(explosionSounds(), 1);
        EXPECT_TRUE(isGone(next));
        EXPECT_TRUE(barrel(next)->getSpriteExplode()->isVisible());
    }
    EXPECT_TRUE(scene().getArrTargetLive().empty());
    frames(60);
    EXPECT_EQ(explosionSounds(), 0) << "the chain ends with the last barrel";
    for (const std::size_t i : {0, 1, 2}) {
        EXPECT_FALSE(barrel(i)->getSpriteExplode()->isVisible()) << i;
    }
}

} // namespace

TEST_F(TntTest, CaughtBarrelBlowsUpItsSurroundingsAndIsReeledInWreckedForOne) {
    // Straight below the claw; a diamond beside it and one out of its reach.
    const Placement layout[] = {tnt(469, 300), still(kTargetDiamond, 600, 300),
                                still(kTargetDiamond, 469, 60)};
    play(layout);
    scene().getRope()->setRotation(0);
    scene().getHook()->setRotation(0);
    run("tap 480 300\n");
    untilClawTurnsBack();
    ASSERT_EQ(scene().getTargetEate(), target(0));
    EXPECT_TRUE(barrel(0)->isFirtBombExplode());
    EXPECT_EQ(barrel(0)->getFrameName(), "explosive-2.png");
    EXPECT_EQ(explosionSounds(), 1);
    EXPECT_TRUE(barrel(0)->getSpriteExplode()->isVisible());
    EXPECT_TRUE(isGone(1));
    EXPECT_TRUE(isLive(2));
    mGame->runUntilSwingingAgain();
    EXPECT_EQ(GameScene::mScoreGame, 1);
    EXPECT_FALSE(barrel(0)->isVisible());
}

namespace {

// A barrel caught near the top sets off a cluster of fourteen more, one every 0.36 s, for
// some five seconds: long enough for the claw to bring the wrecked barrel home and to go
// down for the nugget below, whose way up passes within reach of the cluster.
std::vector<Placement> longChainOverTheNugget() {
    std::vector<Placement> layout = {tnt(400, 430)};
    for (const int x : {220, 280, 340}) {
        for (const int y : {300, 360, 420, 480}) {
            layout.push_back(tnt(x, y));
        }
    }
    layout.push_back(tnt(400, 300));
    layout.push_back(still(kTargetGoldTiny, 469, 60));
    return layout;
}

class TntChainTest : public TntTest {
protected:
    // Steps one frame at a time, every invariant checked, until `done` or the budget ends.
    void framesKeepingInvariants(const std::function<bool()>& done, int budget) {
        for (int i = 0; i < budget && !done(); ++i) {
            frames(1);
            ASSERT_EQ(firstBrokenInvariant(), "") << "frame " << i;
        }
        ASSERT_TRUE(done()) << "not reached within " << budget << " frames";
    }
    float reelStep() {
        const float before = scene().getRope()->getScaleY();
        frames(1);
        return before - scene().getRope()->getScaleY();
    }
};

class TntChainResumeTest : public TntChainTest, public ::testing::WithParamInterface<bool> {};

// The nugget is on the claw when a blast of the chain reaches it: it is gone, and the claw
// comes home open and empty at the empty claw's speed, earning nothing. Saving at that
// moment resumes the same empty claw.
TEST_P(TntChainResumeTest, BlastThatDestroysTheCatchEmptiesTheClawAndPaysNothing) {
    const bool resume = GetParam();
    const std::vector<Placement> layout = longChainOverTheNugget();
    run("dynamite 1\n");
    play(layout);
    const std::size_t nugget = layout.size() - 1;
    launchAt(31.41f);
    framesKeepingInvariants([this] { return scene().isMoveBackRope(); }, 120);
    ASSERT_EQ(scene().getTargetEate(), target(0)) << "the barrel near the top is caught";
    framesKeepingInvariants([this] { return !scene().isMoveRope() && !scene().isCollectTarget(); },
                            300);
    ASSERT_EQ(GameScene::mScoreGame, 1) << "the wrecked barrel's worth";

    launchAt(0);
    framesKeepingInvariants([this] { return scene().isMoveBackRope(); }, 120);
    ASSERT_EQ(scene().getTargetEate(), target(nugget));
    framesKeepingInvariants([&] { return !target(nugget)->isVisible(); }, 300);
    ASSERT_TRUE(scene().isMoveBackRope()) << "the blast came while the nugget was on its way up";
    EXPECT_TRUE(isGone(nugget));
    EXPECT_EQ(scene().getTargetEate(), nullptr);
    EXPECT_FALSE(scene().getHook()->isClosed());

    if (resume) {
        run("save\nframes 31\nresume\n");
        framesKeepingInvariants([] { return GameScene::running() != nullptr; }, 600);
        frames(1);
        ASSERT_TRUE(scene().isMoveBackRope());
        EXPECT_EQ(scene().getTargetEate(), nullptr);
        EXPECT_FALSE(scene().getHook()->isClosed());
        EXPECT_FALSE(target(nugget)->isVisible());
        EXPECT_FALSE(isLive(nugget));
    }
    run("tap 600 533\n");
    EXPECT_NEAR(reelStep(), GameScene::kSpeedMoveBackEmpty / 60.0f, 1e-4f);
    EXPECT_EQ(GameScene::mCountBombGame, 1) << "no stick is thrown at the empty claw";
    run("sounds\n");
    framesKeepingInvariants([this] { return !scene().isMoveRope(); }, 120);
    const std::size_t from = mGame->out().size();
    run("state\n");
    const std::string home = mGame->out().substr(from);
    EXPECT_NE(home.find("\"state\": \"swinging\""), std::string::npos) << "nothing to collect";
    EXPECT_EQ(home.find("+$"), std::string::npos) << "no money label flies";
    frames(60);
    EXPECT_EQ(GameScene::mScoreGame, 1);
    EXPECT_FALSE(target(nugget)->isVisible());
    run("sounds\n");
    EXPECT_EQ(mGame->out().find("score2.wav", from), std::string::npos) << "no money sound";
}

// A catch that has reached the top is being turned into money: a blast there leaves it.
TEST_F(TntChainTest, BlastAtTheTopLeavesTheCatchBeingCollected) {
    const Placement layout[] = {tnt(560, 480), still(kTargetGoldTiny, 469, 200)};
    play(layout);
    launchAt(0);
    framesKeepingInvariants([this] { return scene().isCollectTarget(); }, 300);
    ASSERT_TRUE(target(1)->isCollideExlodeBomb(target(0)->getPosition(), TntTarget::kReachExplode))
        << "the caught nugget is within the barrel's reach";
    barrel(0)->enableBombExplode();
    scene().handleBombExplode();
    EXPECT_EQ(explosionSounds(), 1);
    EXPECT_EQ(scene().getTargetEate(), target(1));
    EXPECT_TRUE(target(1)->isVisible());
    framesKeepingInvariants([this] { return !scene().isCollectTarget(); }, 120);
    EXPECT_EQ(GameScene::mScoreGame, 50);
}

INSTANTIATE_TEST_SUITE_P(PlayedOnOrSavedAndResumed, TntChainResumeTest, ::testing::Bool(),
                         [](const auto& test) {
                             return std::string(test.param ? "SavedAndResumed" : "PlayedOn");
                         });

} // namespace

// The miner's animations, the dynamite throw and the strength drink, played through the
// headless game on real frames of the asset package. The miner stands in the play layer of
// level 1 at its usual place.
#include "gameplay/PlayerMiner.h"

#include "PlayFixture.h"
#include "engine/MissingAssets.h"
#include "engine/SpriteFrameCache.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "targets/BaseTarget.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Starts the miner's actions by direct calls and follows them frame by frame through picture
// names, the two effect sprites, the claw's catch and the driver's list of sounds. A throw runs on
// one timetable throughout: the stick leaves the hand in frame 15, lands in frame 30 and is parked
// again in frame 43; a strength show ends in frame 48. Tests therefore step to the frame before an
// event, check that it has not happened, and step once more. The level has to be built before the
// miner, which is added to that level's scene.
constexpr float kDt = 1.0f / 60.0f;
// Where a sprite out of use is parked; expectParked wants it invisible as well.
const eng::Vec2 kHidden(-2000, -2000);
const eng::Vec2 kStickLeavesHand(491, 550);

// A big nugget straight below the reel: caught soon after a straight-down launch and
// reeled in slowly, so the claw is still far out for a whole throw or drink.
const Placement kNuggetBelow[] = {still(kTargetGoldBig, 469, 300)};
// Nothing the swinging claw can reach.
const Placement kFarCorner[] = {still(kTargetStoneSmall, 30, 440)};

class PlayerMinerTest : public PlayFixture {
protected:
    // A new miner for the play layer, built as the play scene builds its own.
    static PlayerMiner* newMiner() {
        return PlayerMiner::create(
            {.layer = &scene(), .events = scene().getPlayEvents(), .claw = scene().getHook()});
    }
    // Starts level 1 built from `layout`, waits for the fade and puts a miner in place.
    void play(std::span<const Placement> layout) {
        playLayout(layout);
        mMiner = newMiner();
        ASSERT_NE(mMiner, nullptr);
        mMiner->setPosition(GameScene::kPositionMiner);
        scene().addChild(mMiner);
    }
    // play(kNuggetBelow), then a straight-down launch that catches the nugget.
    void playWithNuggetCaught() {
        play(kNuggetBelow);
        scene().getRope()->setRotation(0);
        scene().getHook()->setRotation(0);
        run("tap 480 300\n");
        untilClawTurnsBack();
        mCaught = scene().getTargetEate();
        ASSERT_NE(mCaught, nullptr);
    }
    eng::Sprite& stick() { return *mMiner->getSpriteBomb(); }
    eng::Sprite& bottle() { return *mMiner->getSpriteStrength(); }
    void forgetSounds() { run("sounds\n"); }
    // How many of the sounds asked for since the last look were `file`.
    int countPlayed(const std::string& file) {
        const std::size_t from = mGame->out().size();
        run("sounds\n");
        const std::string out = mGame->out().substr(from);
        int count = 0;
        for (std::size_t at = out.find(file); at != std::string::npos;
             at = out.find(file, at + 1)) {
            ++count;
        }
        return count;
    }
    void expectParked(const eng::Sprite& sprite) {
        EXPECT_FALSE(sprite.isVisible());
        EXPECT_EQ(sprite.getPosition(), kHidden);
    }
    void expectCatchUntouched() {
        EXPECT_EQ(scene().getTargetEate(), mCaught);
        EXPECT_TRUE(mCaught->isVisible());
        EXPECT_EQ(scene().getArrTargetLive().size(), 1u);
        EXPECT_TRUE(scene().getHook()->isClosed());
    }

    PlayerMiner* mMiner = nullptr;
    BaseTarget* mCaught = nullptr;
};

TEST_F(PlayerMinerTest, StandsWithBothEffectSpritesParkedInThePlayLayer) {
    play(kFarCorner);
    EXPECT_STREQ(mMiner->typeName(), "PlayerMiner");
    EXPECT_EQ(mMiner->getFrameName(), "miner-dig-0.png");
    EXPECT_EQ(mMiner->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // Both sprites hang in the scene and not under the miner, so their positions can be compared
    // directly with the claw's from getPosHook.
    for (eng::Sprite* sprite : {mMiner->getSpriteBomb(), mMiner->getSpriteStrength()}) {
        EXPECT_EQ(sprite->getParent(), &scene());
        expectParked(*sprite);
    }
    EXPECT_EQ(stick().getFrameName(), "dynamite.png");
    EXPECT_FLOAT_EQ(stick().getScale(), 0.25f);
    EXPECT_EQ(bottle().getFrameName(), "strength.png");
}

TEST_F(PlayerMinerTest, CreateGivesNoMinerWithoutItsStandingFrame) {
    play(kFarCorner);
    eng::SpriteFrameCache& cache = eng::SpriteFrameCache::getInstance();
    cache.removeAllSpriteFrames();
    EXPECT_EQ(newMiner(), nullptr);
    eng::MissingAssets& missing = eng::MissingAssets::getInstance();
    EXPECT_EQ(missing.getNames(), std::vector<std::string>{"frame 'miner-dig-0.png'"});
    missing.clear(); // asked for on purpose
    // The cache outlives the game: give the sheet back to the tests that follow.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("MainGame.plist"));
}

struct FrameAt {
    int frame; // frames of 1/60 s since the action started
    const char* name;
};

// The entries of `shown` must be in rising order, because the test steps forward by the difference
// between neighbours.
struct AnimationCase {
    const char* action;
    std::function<void(PlayerMiner&)> start;
    std::vector<FrameAt> shown;
};

TEST_F(PlayerMinerTest, OneShotAnimationsShowEachFrameOnTimeAndKeepTheLast) {
    // Samples lie on both sides of a change where it matters: the dig changes picture every 6
    // frames (0.1 s), so 5 and 6 differ, as do 11 and 12. The throw changes every 3 frames. The
    // sample at 90 shows that the last picture stays, while the strong show has gone back to the
    // standing picture by 48.
    const std::vector<AnimationCase> cases = {
        {"dig",
         [](PlayerMiner& m) { m.actionDig(); },
         {{1, "miner-dig-1.png"},
          {5, "miner-dig-1.png"},
          {6, "miner-dig-2.png"},
          {11, "miner-dig-2.png"},
          {12, "miner-dig-3.png"},
          {18, "miner-dig-3.png"},
          {90, "miner-dig-3.png"}}},
        {"throw",
         [](PlayerMiner& m) { m.actionThrowBomb(); },
         {{1, "miner-throw-0.png"},
          {3, "miner-throw-1.png"},
          {6, "miner-throw-2.png"},
          {9, "miner-throw-3.png"},
          {11, "miner-throw-3.png"},
          {12, "miner-throw-4.png"},
          {90, "miner-throw-4.png"}}},
        {"strong",
         [](PlayerMiner& m) {
             m.actionStrong({469, 300});
         },
         {{1, "miner-strong-0.png"},
          {5, "miner-strong-0.png"},
          {6, "miner-strong-1.png"},
          {47, "miner-strong-1.png"},
          {48, "miner-dig-0.png"}}},
    };
    play(kFarCorner);
    for (const AnimationCase& c : cases) {
        SCOPED_TRACE(c.action);
        // Run twice: the held action plays again from its start.
        for (int round = 0; round < 2; ++round) {
            c.start(*mMiner);
            int done = 0;
            for (const FrameAt& at : c.shown) {
                // Frame numbers count from the start of the action, so only the rest is run: for
                // the dig that is 1, 4, 1, 5, 1, 6 and 72 frames, 90 in all.
                frames(at.frame - done);
                done = at.frame;
                EXPECT_EQ(mMiner->getFrameName(), at.name)
                    << "round " << round << ", frame " << at.frame;
            }
        }
    }
}

TEST_F(PlayerMinerTest, PullLoopsThroughSixteenFramesEveryOnePointOneTwoSeconds) {
    play(kFarCorner);
    // The pull starts in the middle of a dig, so it must replace the dig's picture from its first
    // frame.
    mMiner->actionDig();
    frames(7);
    mMiner->actionPull();
    // Frame i of the loop shows from i * 0.07 s on, the loop being 1.12 s: in tenths of a
    // frame, 7 and 67.2 frames are 42 and 672.
    for (int frame = 1; frame <= 150; ++frame) {
        frames(1);
        // Whole numbers keep rounding out of the expected index. Frame 4 gives 40 / 42 = 0 and
        // frame 5 gives 50 / 42 = 1; frame 67 gives 670 / 42 = 15, and frame 68 wraps to 8 / 42 =
        // 0. 150 frames cover the loop twice and a little more.
        const int index = (frame * 10 % 672) / 42;
        ASSERT_EQ(mMiner->getFrameName(), "miner-pull-" + std::to_string(index) + ".png")
            << "frame " << frame;
    }
    mMiner->actionDig();
    frames(1);
    EXPECT_EQ(mMiner->getFrameName(), "miner-dig-1.png") << "the dig stops the loop";
}

TEST_F(PlayerMinerTest, StickFliesToWhereTheClawWasAndBlowsUpTheCatch) {
    playWithNuggetCaught();
    forgetSounds();
    mMiner->actionThrowBomb();
    frames(14);
    expectParked(stick());
    const eng::Vec2 aim = scene().getPosHook();
    frames(1);
    EXPECT_TRUE(stick().isVisible());
    EXPECT_EQ(stick().getPosition(), kStickLeavesHand);
    EXPECT_FLOAT_EQ(stick().getScale(), 0.25f);
    EXPECT_EQ(stick().getFrameName(), "dynamite.png");

    frames(14);
    EXPECT_NE(stick().getPosition(), aim);
    expectCatchUntouched();
    EXPECT_EQ(countPlayed("sound/explosive.wav"), 0);
    frames(1);
    // Landed: the claw has reeled on, the stick stays where it aimed.
    EXPECT_EQ(stick().getPosition(), aim);
    EXPECT_NE(scene().getPosHook(), aim);
    EXPECT_FLOAT_EQ(stick().getScale(), 0.5f);
    EXPECT_EQ(stick().getFrameName(), "tnt-explosion-0.png")
        << "the frame the catch goes shows the blast, not the stick in an empty claw";
    EXPECT_EQ(scene().getTargetEate(), nullptr);
    EXPECT_FALSE(mCaught->isVisible());
    EXPECT_TRUE(scene().getArrTargetLive().empty());
    EXPECT_FALSE(scene().getHook()->isClosed());
    EXPECT_EQ(countPlayed("sound/explosive.wav"), 1);

    const float scale = scene().getRope()->getScaleY();
    frames(1);
    EXPECT_NEAR(scale - scene().getRope()->getScaleY(), kDt * GameScene::kSpeedMoveBackEmpty,
                1e-5f);
    EXPECT_EQ(stick().getFrameName(), "tnt-explosion-0.png");
    // 0.21 s of explosion ends in the 13th frame.
    frames(11);
    EXPECT_TRUE(stick().isVisible());
    EXPECT_FLOAT_EQ(stick().getScale(), 0.5f);
    EXPECT_EQ(stick().getFrameName(), "tnt-explosion-6.png");
    frames(1);
    expectParked(stick());
    EXPECT_FLOAT_EQ(stick().getScale(), 0.25f);
    EXPECT_EQ(mMiner->getFrameName(), "miner-throw-4.png");
}

TEST_F(PlayerMinerTest, SecondThrowFliesAndExplodesLikeTheFirst) {
    // No catch is needed here: the stick flies to the swinging claw all the same. The second round
    // begins from whatever the first left, so size and place must have been restored.
    play(kFarCorner);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        mMiner->actionThrowBomb();
        frames(15);
        EXPECT_EQ(stick().getPosition(), kStickLeavesHand);
        frames(15);
        EXPECT_FLOAT_EQ(stick().getScale(), 0.5f);
        frames(13);
        expectParked(stick());
    }
}

TEST_F(PlayerMinerTest, CancelledThrowLeavesTheCatchOnTheClaw) {
    // During the throw animation and during the stick's flight.
    for (const int cancelAt : {10, 20}) {
        SCOPED_TRACE(cancelAt);
        restart();
        playWithNuggetCaught();
        forgetSounds();
        mMiner->actionThrowBomb();
        frames(cancelAt);
        mMiner->finishedActionThrowBomb();
        expectParked(stick());
        EXPECT_FLOAT_EQ(stick().getScale(), 0.25f);
        EXPECT_EQ(mMiner->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(stick().getNumberOfRunningActions(), 0u);
        frames(60);
        expectParked(stick());
        expectCatchUntouched();
        EXPECT_EQ(countPlayed("sound/explosive.wav"), 0);
    }
}

// Save Game leaves the play layer at once: a throw or a drink still under way then ends
// during the fade without reaching into any play layer (none is made for it).
TEST_F(PlayerMinerTest, ThrowOrDrinkUnderWayWhenTheGameIsSavedAndLeftEndsQuietly) {
    struct Case {
        const char* name;
        bool drink;
        int framesBeforeSave;
    };
    const Case cases[] = {
        {"throwing", false, 10}, {"stick in the air", false, 20}, {"drink on show", true, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        playWithNuggetCaught();
        if (c.drink) {
            mMiner->actionStrong(scene().getPosHook());
        } else {
            mMiner->actionThrowBomb();
        }
        frames(c.framesBeforeSave);
        run("save\nframes 60\n");
        EXPECT_EQ(GameScene::running(), nullptr);
        EXPECT_FALSE(GameScene::isPlayGame);
    }
}

TEST_F(PlayerMinerTest, PauseFreezesTheStickAndResumeLandsItOnTime) {
    play(kFarCorner);
    mMiner->actionThrowBomb();
    // 20 frames before the pause and 9 + 1 after it make the 30 of an undisturbed throw; the 60
    // paused ones do not count.
    frames(20);
    mMiner->pauseActionMiner();
    const eng::Vec2 frozen = stick().getPosition();
    frames(60);
    EXPECT_EQ(stick().getPosition(), frozen);
    mMiner->resumeActioMiner();
    frames(9);
    EXPECT_FLOAT_EQ(stick().getScale(), 0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(stick().getScale(), 0.5f) << "lands 30 running frames after the throw";
}

TEST_F(PlayerMinerTest, PauseFreezesTheThrowAnimation) {
    play(kFarCorner);
    mMiner->actionThrowBomb();
    frames(4);
    mMiner->pauseActionMiner();
    frames(60);
    // Four frames in, the picture is the one shown from frame 3 up to frame 6. After the pause, 4
    // + 11 = 15 brings the stick out on time.
    EXPECT_EQ(mMiner->getFrameName(), "miner-throw-1.png");
    expectParked(stick());
    mMiner->resumeActioMiner();
    frames(11);
    EXPECT_EQ(stick().getPosition(), kStickLeavesHand);
}

TEST_F(PlayerMinerTest, PauseFreezesTheBottleAndResumeEndsTheShowOnTime) {
    play(kFarCorner);
    mMiner->actionStrong({469, 300});
    frames(20);
    mMiner->pauseActionMiner();
    const eng::Vec2 position = bottle().getPosition();
    const float scale = bottle().getScale();
    frames(60);
    EXPECT_EQ(bottle().getPosition(), position);
    EXPECT_EQ(bottle().getScale(), scale);
    mMiner->resumeActioMiner();
    // 20 + 27 = 47 frames leave the bottle showing, and one more reaches the 48 of the whole show,
    // 0.8 s.
    frames(27);
    EXPECT_TRUE(bottle().isVisible());
    frames(1);
    expectParked(bottle());
}

TEST_F(PlayerMinerTest, StrengthShowTakesPointEightSecondsAndEndsTheCatch) {
    playWithNuggetCaught();
    const eng::Vec2 start = scene().getPosHook();
    mMiner->actionStrong(start);
    // The bottle is out as soon as the action is called, before any frame has run.
    EXPECT_TRUE(bottle().isVisible());
    EXPECT_EQ(bottle().getPosition(), start);
    EXPECT_FLOAT_EQ(bottle().getScale(), 0.75f);
    // The show has three parts: 15 frames of flight at constant size, 15 of growth from 0.75 to
    // 1.25, and 18 of shrinking, 48 in all.
    frames(15);
    EXPECT_EQ(bottle().getPosition(), eng::Vec2(323, 563));
    EXPECT_NEAR(bottle().getScale(), 0.75f, 1e-3f);
    // A fifth of the growth in time is a tenth in size on the sine curve (a fifth straight).
    frames(3);
    // The sine curve gives (1 - cos(0.2 * pi)) / 2 = 0.0955 of the growth, a size of about 0.798.
    // Straight growth would give 0.85, far outside the tolerance.
    EXPECT_NEAR(bottle().getScale(), 0.75f + 0.5f * 0.0955f, 2e-3f);
    frames(12);
    EXPECT_FLOAT_EQ(bottle().getScale(), 1.25f);
    frames(17);
    EXPECT_TRUE(bottle().isVisible());
    EXPECT_GT(bottle().getScale(), 0.25f);
    EXPECT_EQ(mMiner->getFrameName(), "miner-strong-1.png");
    // The catch stays on the claw through the whole show and goes in the frame that ends it.
    expectCatchUntouched();
    frames(1);
    expectParked(bottle());
    EXPECT_EQ(mMiner->getFrameName(), "miner-dig-0.png");
    EXPECT_EQ(scene().getTargetEate(), nullptr);
    EXPECT_FALSE(mCaught->isVisible());
    EXPECT_FALSE(scene().getHook()->isClosed());
}

TEST_F(PlayerMinerTest, StopLeavesTheEffectSpritesWhereTheyAre) {
    play(kFarCorner);
    mMiner->actionThrowBomb();
    frames(20);
    // The throw is 20 frames old, so the stick is in flight; five frames later both sprites are on
    // their way when everything stops.
    mMiner->actionStrong({469, 300});
    frames(5);
    mMiner->stopActionMiner();
    const eng::Vec2 stickAt = stick().getPosition();
    const eng::Vec2 bottleAt = bottle().getPosition();
    const std::string shown = mMiner->getFrameName();
    // Left running, the stick would have landed and both sprites would have been parked within
    // these 60 frames. Stopping differs from finishedActionThrowBomb, which parks the stick.
    frames(60);
    EXPECT_TRUE(stick().isVisible());
    EXPECT_EQ(stick().getPosition(), stickAt);
    EXPECT_TRUE(bottle().isVisible());
    EXPECT_EQ(bottle().getPosition(), bottleAt);
    EXPECT_EQ(mMiner->getFrameName(), shown);
    EXPECT_EQ(mMiner->getNumberOfRunningActions(), 0u);
}

} // namespace

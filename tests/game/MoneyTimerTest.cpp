// Money, the level timer and the level's end, played through the headless game.
#include "GameFixture.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"

#include <gtest/gtest.h>

namespace {

class MoneyTimerTest : public GameTest {
protected:
    MoneyTimerTest()
        : GameTest({.needsPackage = "the play scene measures itself on the asset package"}) {}
    // Level `level` built from `layout`, its fade over, the sounds so far forgotten.
    void play(int level, std::span<const Placement> layout) {
        LevelGame::setLayoutForTesting(layout);
        run("level " + std::to_string(level) + "\nframes 31\n");
        audio().takeCalls();
    }
    int countdownTicks() {
        int ticks = 0;
        for (const eng::AudioCall& call : audio().takeCalls()) {
            ticks +=
                call.kind == eng::AudioCall::Kind::Play && call.file == "sound/last-10s-sound.wav";
        }
        return ticks;
    }
};

const Placement kOneStone[] = {still(kTargetStoneSmall, 30, 440)};

TEST_F(MoneyTimerTest, AFreshLevelEndsOnTheSixtyFirstTickWithElevenCountdownSounds) {
    play(1, kOneStone);
    // The level started 31 frames ago; ticks come every 60 frames from its start.
    frames(60 * 60 - 31);
    EXPECT_EQ(scene().getTimeGame(), 0);
    EXPECT_EQ(countdownTicks(), 10);
    EXPECT_EQ(screen(), "play");
    frames(59);
    EXPECT_EQ(screen(), "play");
    frames(1); // the 61st tick asks for the game-over screen, which comes with the next frame
    EXPECT_EQ(countdownTicks(), 1);
    frames(1);
    EXPECT_EQ(screen(), "game_over");
}

TEST_F(MoneyTimerTest, TheWarningStartsOnTheTickThatFindsTenSecondsLeft) {
    play(1, kOneStone);
    const eng::Node* box = scene().getLayerWarningTime();
    frames(60 * 50 - 31); // 50 ticks: the last one found 11
    ASSERT_EQ(scene().getTimeGame(), 10);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(box->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countdownTicks(), 0);
    frames(60);
    ASSERT_EQ(scene().getTimeGame(), 9);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->getNumberOfRunningActions(), 1u) << "the box blinks";
    EXPECT_EQ(countdownTicks(), 1);
}

TEST_F(MoneyTimerTest, PauseKeepsTheSecondsLeft) {
    play(1, kOneStone);
    frames(120);
    const int left = scene().getTimeGame();
    scene().handlePauseGame();
    frames(600);
    EXPECT_EQ(scene().getTimeGame(), left);
}

struct Outcome {
    int level;
    int money; // relative to the level's goal
    const char* screen;
    bool shopSave;
};

TEST_F(MoneyTimerTest, TheLevelsEndLeadsToTheShopToGameOverOrToTheWin) {
    const Outcome cases[] = {
        {1, 0, "next_level", true}, {1, -1, "game_over", false},  {44, 0, "next_level", true},
        {45, 0, "win", false},      {45, -1, "game_over", false},
    };
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.level);
        restart();
        play(c.level, kOneStone);
        GameScene::mScoreGame = LevelGame::getGoalMoneyWithLevel(c.level) + c.money;
        run("advance 62\n");
        EXPECT_EQ(screen(), c.screen);
        EXPECT_EQ(eng::UserDefault::getInstance().getIntegerForKey("IS_SAVE_SCENE_SHOP"),
                  c.shopSave ? 1 : 0);
    }
}

TEST_F(MoneyTimerTest, HighScoreIsStoredOnlyAtTheGamesEndAndOnlyWhenBeaten) {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    play(1, kOneStone);
    GameScene::mScoreGame = 5000; // passes level 1: the game goes on
    run("advance 62\n");
    EXPECT_EQ(settings.getIntegerForKey("HIGHT_SCORE_GAME"), 0);

    play(2, kOneStone);
    GameScene::mScoreGame = 700; // misses level 2's goal
    run("advance 62\n");
    EXPECT_EQ(settings.getIntegerForKey("HIGHT_SCORE_GAME"), 700);

    play(2, kOneStone);
    GameScene::mScoreGame = 300;
    run("advance 62\n");
    EXPECT_EQ(settings.getIntegerForKey("HIGHT_SCORE_GAME"), 700);
}

TEST_F(MoneyTimerTest, AnAmountFliesThenCountsUpByTenAFrameToTheExactMoney) {
    const Placement layout[] = {still(kTargetDiamond, 469, 300)};
    play(1, layout);
    GameScene::mScoreGame = 5;
    scene().setIsIncreaseValueDiamond(true); // 900
    scene().getRope()->setRotation(0);
    run("tap 480 300\n");
    runUntil([this] { return scene().isCollectTarget(); }, HeadlessGame::kFramesClawHome,
             "the diamond to reach the top");
    const int flight =
        runUntil([] { return GameScene::mScoreGame != 5; }, 120, "the amount to land on the money");
    EXPECT_EQ(flight, 51); // 0.84 s
    EXPECT_EQ(GameScene::mScoreGame, 905);
    auto showsTheNewMoney = [this] {
        return showsText(state(), "905");
    };
    // The count-up's first step comes in the frame the money is added.
    const int countUp = 1 + runUntil(showsTheNewMoney, 200, "the money display at 905");
    EXPECT_EQ(countUp, 90);
}

// Frames from a tap to the catch arriving at the top, for `layout` launched straight down.
int framesToCollect(HeadlessGame& game, std::span<const Placement> layout) {
    LevelGame::setLayoutForTesting(layout);
    game.run("level 1\nframes 31\n");
    GameScene& scene = *GameScene::running();
    scene.getRope()->setRotation(0);
    scene.getHook()->setRotation(0);
    game.run("tap 480 300\n");
    return game.runUntil([&scene] { return scene.isCollectTarget(); },
                         HeadlessGame::kFramesClawHome, "the diamond to reach the top");
}

TEST_F(MoneyTimerTest, AnAmountStillFlyingWhenTheTimeRunsOutIsNotAdded) {
    const Placement layout[] = {still(kTargetDiamond, 469, 300)};
    const int toCollect = framesToCollect(*mGame, layout);
    ASSERT_LT(toCollect, HeadlessGame::kFramesClawHome);
    restart();
    play(1, layout);
    // The last tick comes 61 s after the level starts: launch so that the catch reaches the
    // top 20 frames before it, with the amount's 51-frame flight still to go.
    frames(60 * 61 - 31 - toCollect - 20);
    scene().getRope()->setRotation(0);
    scene().getHook()->setRotation(0);
    run("tap 480 300\n");
    frames(toCollect);
    ASSERT_TRUE(scene().isCollectTarget());
    run("advance 2\n");
    EXPECT_EQ(GameScene::mScoreGame, 0);
    EXPECT_EQ(screen(), "game_over");
}

TEST_F(MoneyTimerTest, BagsStrengthDrinkReelsEveryLaterCatchAtFourteen) {
    const Placement layout[] = {still(kTargetGoldBig, 469, 300), still(kTargetStoneBig, 469, 150)};
    play(1, layout);
    // What a bag's drink leaves in force for the rest of the level (its show is tested
    // with the miner).
    scene().setIsFullIncreaseSpeed(true);
    scene().getRope()->setRotation(0);
    run("tap 480 300\n");
    mGame->runUntilClawTurnsBack();
    const float before = scene().getRope()->getScaleY();
    frames(1);
    EXPECT_NEAR(before - scene().getRope()->getScaleY(), 14.0f / 60.0f, 1e-5f);
}

} // namespace

// The autoplayer: its reading of the field (what a launch catches, what a barrel destroys,
// which moment pays best) and the driver's `autoplay on|off` playing the real game from the
// main menu through the first levels.
#include "GameFixture.h"
#include "app/LaunchOptions.h"
#include "automation/AutomationReport.h"
#include "autoplay/FieldPlanner.h"
#include "levels/LevelGame.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace {

FieldRules testRules() {
    FieldRules rules;
    rules.ropeTop = {469, 543};
    rules.ropeUnit = 20;
    rules.clawReach = 20;
    rules.clawHalfWidth = 15;
    return rules;
}

FieldTarget lying(typeTarget kind, float x, float y, float radius = 20) {
    FieldTarget target;
    target.kind = kind;
    target.centre = {x, y};
    target.radius = radius;
    return target;
}

// The rope's angle that points from its top at `point` (positive: to the left).
float angleTo(eng::Vec2 point) {
    const eng::Vec2 top = testRules().ropeTop;
    return std::atan2(top.x - point.x, top.y - point.y) / 0.017453292f;
}

TEST(FieldPlanner, ALaunchCatchesTheFirstTargetOnTheRopesLine) {
    struct Case {
        const char* what;
        std::vector<FieldTarget> field;
        float angle;
        int caught;
    };
    const FieldTarget gold = lying(kTargetGoldBig, 469, 200);
    const FieldTarget left = lying(kTargetDiamond, 300, 300, 12);
    const Case cases[] = {
        {"straight down", {gold}, 0, 0},
        {"swung away", {gold}, 30, -1},
        {"a stone in the way is caught first", {gold, lying(kTargetStoneBig, 469, 400)}, 0, 1},
        {"a stone behind is not", {lying(kTargetStoneBig, 469, 100), gold}, 0, 1},
        {"positive angles swing to the left", {left}, angleTo(left.centre), 0},
        {"and not to the right", {left}, -angleTo(left.centre), -1},
    };
    const FieldPlanner planner(testRules());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Shot shot = planner.castAt(c.angle, c.field, 0);
        EXPECT_EQ(shot.target, c.caught);
        if (c.caught >= 0) {
            EXPECT_TRUE(shot.certain);
        }
    }
}

TEST(FieldPlanner, TimesTheWayOutAndBackByTheKindsReelSpeed) {
    // 343 points from the rope's top to the centre: the rope's end stops short of it by the
    // radius (with a point's margin) and the claw's reach, at 343 - 21 - 20 = 302.
    const FieldPlanner planner(testRules());
    const Shot shot = planner.castAt(0, {lying(kTargetGoldBig, 469, 200)}, 0);
    const float travel = (302.0f - 1.8f * 20.0f) / 20.0f; // rope scale units
    EXPECT_NEAR(shot.outSeconds, travel / 18.5f + 1.0f / 60.0f, 0.02f);
    EXPECT_NEAR(shot.backSeconds, travel / 2.2f, 0.02f);
    EXPECT_FLOAT_EQ(shot.value, 500);

    FieldRules strong = testRules();
    strong.strengthDrink = true;
    EXPECT_NEAR(FieldPlanner(strong).castAt(0, {lying(kTargetGoldBig, 469, 200)}, 0).backSeconds,
                travel / 4.2f, 0.02f);
}

TEST(FieldPlanner, ABarrelCostsWhatItsChainDestroys) {
    const std::vector<FieldTarget> field = {
        lying(kTargetTnt, 469, 300),    lying(kTargetGoldBig, 560, 300),
        lying(kTargetTnt, 630, 300),    lying(kTargetGoldBig, 790, 300), // only the chain
        lying(kTargetDiamond, 900, 60),                                  // out of every reach
    };
    const FieldPlanner planner(testRules());
    EXPECT_FLOAT_EQ(planner.blastLoss(0, field), 1000);
    // A launch at the barrel would blow up more than it brings.
    EXPECT_LT(planner.castAt(0, field, 0).value, 0);
    EXPECT_EQ(planner.chooseLaunch(0, true, {field[0]}, 200, 1.0f / 60, 60).shot.target, 0);
}

TEST(FieldPlanner, AimsAtAWalkingMouseOnlyWhenAMissIsHarmless) {
    const FieldPlanner planner(testRules());
    // Walking right across the field: the claw sent straight down finds it gone.
    FieldTarget runner = lying(kTargetMouseDiamond, 469, 300, 15);
    runner.walking = true;
    runner.walkStart = {100, 300};
    runner.walkEnd = {900, 300};
    runner.walkSeconds = 800 * 0.009f;
    runner.walkPhase = (469.0f - 100.0f) / 800.0f;
    EXPECT_EQ(planner.castAt(0, {runner}, 0).target, -1);

    // Pacing to and fro right below the rope, over a barrel that lies next to gold.
    FieldTarget pacer = lying(kTargetMouseDiamond, 469, 300, 15);
    pacer.walking = true;
    pacer.walkStart = {449, 300};
    pacer.walkEnd = {489, 300};
    pacer.walkSeconds = 40 * 0.009f;
    pacer.walkPhase = 0.5f;
    const FieldTarget barrel = lying(kTargetTnt, 469, 150, 60); // wide: under every pace
    const FieldTarget gold = lying(kTargetGoldBig, 560, 150);
    EXPECT_EQ(planner.chooseLaunch(0, true, {pacer, gold}, 200, 1.0f / 60, 60).shot.target, 0);
    const LaunchChoice risky =
        planner.chooseLaunch(0, true, {pacer, barrel, gold}, 200, 1.0f / 60, 60);
    EXPECT_NE(risky.shot.target, 0) << "a miss would blow up the gold";
}

TEST(FieldPlanner, ChoosesTheMomentThatPaysMostPerSecond) {
    const FieldTarget stone = lying(kTargetStoneBig, 469, 200);
    const FieldTarget diamond = lying(kTargetDiamond, 300, 200, 12);
    const FieldPlanner planner(testRules());
    const LaunchChoice choice = planner.chooseLaunch(0, true, {stone, diamond}, 200, 1.0f / 60, 60);
    ASSERT_EQ(choice.shot.target, 1);
    EXPECT_GT(choice.waitFrames, 0); // the swing has to get there first
    EXPECT_NEAR(static_cast<float>(choice.waitFrames) * 94.0f / 60.0f, angleTo(diamond.centre),
                6.0f);
    // Nothing comes up before the level ends: nothing is worth launching at.
    EXPECT_EQ(planner.chooseLaunch(0, true, {stone, diamond}, 200, 1.0f / 60, 0.5f).waitFrames, -1);
}

TEST(AutoplayOption, WorksInTheWindowAndHeadless) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--autoplay"}, {"--headless", "--autoplay", "--seed", "4"}}) {
        LaunchOptions options;
        std::string error;
        ASSERT_TRUE(parseLaunchOptions(args, options, error)) << error;
        EXPECT_TRUE(options.autoplay);
    }
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(parseLaunchOptions({"--headless"}, options, error));
    EXPECT_FALSE(options.autoplay);
}

// The game as launched, on its main menu, with a driver for scripts.
class AutoplayGame : public GameTest {
protected:
    AutoplayGame()
        : GameTest(
              {.needsPackage = "the autoplayer measures the rope and claw on the asset package",
               .seed = 3,
               .start = HeadlessGame::Start::Menu}) {}
};

TEST_F(AutoplayGame, PlaysFromTheMenuThroughTheFirstThreeLevels) {
    ASSERT_NO_FATAL_FAILURE(run("autoplay on\n"));
    std::set<std::string> seen;
    int shops = 0;
    std::string last;
    auto atLevelFour = [&] {
        const std::string now = screen();
        shops += now == "shop" && last != "shop" ? 1 : 0;
        seen.insert(now);
        last = now;
        return GameScene::mIndexLevelGame == 4 && now == "play";
    };
    // Three levels of 60 s with their cut-scenes and shops take well under 4 minutes.
    runUntil(atLevelFour, 4 * 60 * 60, "the autoplayer to reach level 4");
    EXPECT_EQ(GameScene::mIndexLevelGame, 4);
    EXPECT_EQ(screen(), "play");
    EXPECT_EQ(shops, 3);
    EXPECT_EQ(seen.count("game_over"), 0u);
    EXPECT_EQ(seen.count("goal"), 1u);
    EXPECT_GE(GameScene::mScoreGame, LevelGame::getGoalMoneyWithLevel(3));
    EXPECT_EQ(mGame->err(), "");
}

TEST_F(AutoplayGame, OffGivesTheInputBack) {
    ASSERT_NO_FATAL_FAILURE(run("autoplay on\nadvance 30\nautoplay off\nadvance 10\n"));
    ASSERT_EQ(screen(), "play");
    const GameScene* play = GameScene::running();
    ASSERT_NE(play, nullptr);
    const int money = GameScene::mScoreGame;
    for (int second = 0; second < 15; ++second) {
        ASSERT_NO_FATAL_FAILURE(run("advance 1\n"));
        EXPECT_TRUE(play->isRotateRope()) << "the claw went out with nobody playing";
    }
    EXPECT_EQ(GameScene::mScoreGame, money);
    EXPECT_GT(money, 0); // it did play while on
}

TEST_F(AutoplayGame, TakesOnlyOnOrOff) {
    EXPECT_EQ(mGame->run("autoplay maybe\nstate\n"), AutomationDriver::kExitScriptError);
    EXPECT_EQ(mGame->err(), "error: line 1: 'autoplay' needs 'on' or 'off', not 'maybe'\n");
    EXPECT_EQ(mGame->out(), "");
}

} // namespace

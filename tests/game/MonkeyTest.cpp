// The random player of the soak test and the invariants it checks after every frame.
#include "HeadlessGame.h"
#include "app/LaunchOptions.h"
#include "automation/Invariants.h"
#include "targets/BaseTarget.h"

#include <gtest/gtest.h>

namespace {

// Each case writes the game's static counters and the first target's visibility directly, then
// asks for the broken rule without running a frame. An empty `broken` expects no complaint.
TEST(Invariants, NameTheFirstBrokenRuleOfThePlayingGame) {
    struct Case {
        const char* name;
        std::int32_t money;
        std::int32_t dynamite;
        bool hideFirstTarget;
        const char* broken;
    };
    // The dynamite rows sit on both sides of the range: 4 passes, while 5 and -1 give the same
    // message.
    const Case cases[] = {
        {"a fresh level", 0, 0, false, ""},
        {"the most dynamite", 100, 4, false, ""},
        {"debt", -1, 0, false, "money below 0"},
        {"a fifth stick", 0, 5, false, "dynamite outside 0 to 4"},
        {"a stick owed", 0, -1, false, "dynamite outside 0 to 4"},
        {"a hidden live target", 0, 0, true, "live target 0 hidden"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessGame game;
        GameScene::mScoreGame = c.money;
        GameScene::mCountBombGame = c.dynamite;
        GameScene* play = GameScene::running();
        // These two assertions end the test before a null scene is dereferenced or an empty list
        // is indexed.
        ASSERT_NE(play, nullptr);
        ASSERT_FALSE(play->getArrTargetLive().empty());
        play->getArrTargetLive()[0]->setVisible(!c.hideFirstTarget);
        EXPECT_EQ(firstBrokenInvariant(), c.broken);
    }
}

TEST(Monkey, ABrokenInvariantEndsTheRunWithStatusThreeAndItsName) {
    HeadlessGame game;
    EXPECT_EQ(game.run("dynamite 5\nmonkey 100\nstate\n"), AutomationDriver::kExitInvariant);
    EXPECT_EQ(game.err(), "error: invariant: dynamite outside 0 to 4\n");
    // Caught on the first frame after the first event; nothing after the line ran.
    EXPECT_EQ(game.out(), "{\"events\": 1, \"frames\": 1, \"game_closed\": false}\n");
}

TEST(Monkey, TheSameSeedPlaysTheSameGameAndLinesContinueOneStream) {
    // Runs the script in a new game with seed 11 and returns the output from the last state report
    // on. Cutting there drops the monkey summaries, which differ between one line of 60 events and
    // two of 25 and 35.
    auto finalState = [](const std::string& script) {
        HeadlessGame game(11);
        // ASSERT_EQ can't stand here, because it returns void and this lambda returns a string.
        EXPECT_EQ(game.run(script + "state\n"), AutomationDriver::kExitOk) << game.err();
        const std::string out = game.out();
        return out.substr(out.rfind("{\"frame\""));
    };
    const std::string whole = finalState("monkey 60\n");
    EXPECT_EQ(finalState("monkey 60\n"), whole);
    EXPECT_EQ(finalState("monkey 25\nmonkey 35\n"), whole);
    // One event fewer must show in the state, or the equalities above would prove nothing.
    EXPECT_NE(finalState("monkey 59\n"), whole);
}

TEST(LaunchOptions, MonkeyTakesAWholeNumberHeadlessAndInPlaceOfAScript) {
    LaunchOptions options;
    std::string error;
    ASSERT_TRUE(parseLaunchOptions({"--headless", "--monkey", "2000"}, options, error)) << error;
    EXPECT_EQ(options.monkeyEvents, 2000);
    // 2147483647 is the largest 32-bit signed value, so the third row is one too many.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } bad[] = {
        {{"--monkey", "5"}, "--monkey only works with --headless"},
        {{"--headless", "--monkey", "-1"},
         "--monkey needs a whole number from 0 to 2147483647, not '-1'"},
        {{"--headless", "--monkey", "2147483648"},
         "--monkey needs a whole number from 0 to 2147483647, not '2147483648'"},
        {{"--headless", "--monkey", "5", "--script", "play.txt"},
         "--monkey takes the place of --script; give one of them"},
    };
    for (const auto& c : bad) {
        LaunchOptions rejected;
        EXPECT_FALSE(parseLaunchOptions(c.args, rejected, error));
        // `error` is shared by all rows, so each failed parse must replace the earlier text, not
        // append to it.
        EXPECT_EQ(error, c.error);
    }
}

} // namespace

/*
 * Runs short scripts through the automation driver of a headless game and compares the exit
 * status, the replies and the error text. A script is carried out line by line; replies collect in
 * out() and the message for a bad line in err(), and the tests read them after run() returns. The
 * cases cover malformed lines, the game-wide values in the state reply, repeatable output for one
 * seed, and an end asked for by the game itself.
 */
#include "HeadlessGame.h"
#include "engine/MessageBridge.h"

#include <gtest/gtest.h>

namespace {

struct BadLine {
    const char* script;
    const char* expectedError;
};

TEST(AutomationDriver, MalformedLinesStopTheRunWithStatusTwoAndSayWhy) {
    const BadLine cases[] = {
        {"frames 2\njump 3\nstate\n", "error: line 2: unknown command 'jump'\n"},
        {"frames\n", "error: line 1: 'frames' takes 1 argument(s), got 0\n"},
        {"# comment\n\nframes x\n",
         "error: line 3: 'frames' needs a whole number from 0 to 2147483647, not 'x'\n"},
        {"frames -1\n", "error: line 1: 'frames' needs a whole number from 0 to 2147483647, "
                        "not '-1'\n"},
        {"tap 10 abc\n", "error: line 1: 'tap' needs a number, not 'abc'\n"},
        {"tap 10\n", "error: line 1: 'tap' takes 2 argument(s), got 1\n"},
        {"key menu\n", "error: line 1: unknown key 'menu' (the keys are 'back', 'backspace', "
                       "'enter', 'space', 'left', 'right', 'up', 'down', 'tab', 'p', 'd', "
                       "'f1')\n"},
        {"pad y\n", "error: line 1: unknown gamepad button 'y' (the buttons are 'a', 'b', 'x', "
                    "'start', 'up', 'down', 'left', 'right')\n"},
        {"state extra\n", "error: line 1: 'state' takes 0 argument(s), got 1\n"},
        {"advance nan\n", "error: line 1: 'advance' needs a number, not 'nan'\n"},
    };
    for (const BadLine& c : cases) {
        SCOPED_TRACE(c.script);
        HeadlessGame game;
        EXPECT_EQ(game.run(c.script), AutomationDriver::kExitScriptError);
        EXPECT_EQ(game.err(), c.expectedError);
        EXPECT_EQ(game.out(), ""); // nothing after the bad line ran
    }
}

TEST(AutomationDriver, CountsFramesAndReportsTheGameWideValues) {
    HeadlessGame game;
    // The frame count is 1 + 10 + 30 = 41, as half a second is 30 frames at 60 a second. The
    // second state stands after quit and must leave no reply.
    EXPECT_EQ(game.run("frames 10\nadvance 0.5\nmoney 650\ndynamite 3\nstate\nquit\nstate\n"),
              AutomationDriver::kExitOk);
    const std::string state = game.out();
    EXPECT_NE(state.find("\"frame\": 41,"), std::string::npos) << state; // 1 to start playing
    EXPECT_NE(state.find("\"money\": 650,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"dynamite\": 3,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"scene\": \"play\""), std::string::npos) << state;
    EXPECT_EQ(std::count(state.begin(), state.end(), '\n'), 1); // quit ended the run
}

TEST(AutomationDriver, RepliesAreOneLineEachAndIdenticalForTheSameSeed) {
    const std::string script = "tap 480 320\ndown 10 10\nmove 20 20\nup 30 30\nkey back\n"
                               "frames 3\nstate\ntree\nmessages\nsounds\nsettings\n";
    auto runOnce = [&script] {
        HeadlessGame game(42);
        EXPECT_EQ(game.run(script), AutomationDriver::kExitOk);
        return game.out();
    };
    const std::string output = runOnce();
    EXPECT_EQ(runOnce(), output);
    // Five commands reply: state, tree, messages, sounds and settings. The input commands and
    // frames print nothing.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 5);
}

TEST(AutomationDriver, TheGameAskingToExitEndsTheRunCleanly) {
    HeadlessGame game;
    // Both messages are waiting before the script starts, yet its first line still gets its reply;
    // the run ends before state.
    eng::MessageBridge::send("rateGame", {});
    eng::MessageBridge::send("exitGameNow", {});
    EXPECT_EQ(game.run("messages\nstate\n"), AutomationDriver::kExitOk);
    const std::string out = game.out();
    EXPECT_NE(out.find("{\"name\": \"rateGame\", \"params\": {}}, "
                       "{\"name\": \"exitGameNow\", \"params\": {}}]\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "the run ended after messages";
}

} // namespace

/*
 * Feeds text scripts to the automation driver of a headless game and checks the exit status, the
 * exact error text and the reply lines. Each test makes its own game, calls run and then reads
 * out() and err(); out() keeps growing over several runs of one game. Sounds and messages can also
 * be sent straight to the engine, and a later script reads them back. Replies take one line each,
 * so counting newlines tells how many commands answered.
 */
#include "HeadlessGame.h"
#include "engine/AudioEngine.h"
#include "engine/MessageBridge.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <istream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// Resumes the search one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

struct BadLine {
    std::string script;
    std::string expectedError;
};

TEST(AutomationDriver, MalformedLinesStopTheRunWithStatusTwoAndSayWhy) {
    // The expected text is the whole error output. Comments and blank lines count in the line
    // number, an overlong word is quoted by its first 40 characters, and control or non-ASCII
    // bytes appear as \x escapes, so they do not reach a terminal raw.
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
        {"money 2147483647\n",
         "error: line 1: 'money' needs an amount from 0 to 1000000000, not '2147483647'\n"},
        {"money 1000000001\n",
         "error: line 1: 'money' needs an amount from 0 to 1000000000, not '1000000001'\n"},
        {"state\n" + std::string(4097, 'x') + "\nstate\n",
         "error: line 2: longer than 4096 bytes, starting '" + std::string(40, 'x') + "...'\n"},
        {std::string(300, 'y') + "\n",
         "error: line 1: unknown command '" + std::string(40, 'y') + "...'\n"},
        {"key \xe2\x80\xae\x1b[2J\n",
         "error: line 1: unknown key '\\xe2\\x80\\xae\\x1b[2J' (the keys are 'back', "
         "'backspace', 'enter', 'space', 'left', 'right', 'up', 'down', 'tab', 'p', 'd', "
         "'f1')\n"},
    };
    for (const BadLine& c : cases) {
        // Cut short because one of the scripts holds a line of 4097 characters.
        SCOPED_TRACE(c.script.substr(0, 80));
        HeadlessGame game;
        EXPECT_EQ(game.run(c.script), AutomationDriver::kExitScriptError);
        EXPECT_EQ(game.err(), c.expectedError);
        const std::string out = game.out();
        // The comparison serves as a number: 1 reply is expected when a valid state line comes
        // before the bad one, otherwise 0. The state after the overlong line must not answer.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), c.script.starts_with("state\n"))
            << "only the lines before the bad one ran";
    }
}

TEST(AutomationDriver, TakesMoneyUpToTheGameLimitAndLinesUpTo4096Bytes) {
    HeadlessGame game;
    // The command is 16 characters long, so the padding makes exactly 4096, the longest line
    // accepted. The script uses it twice, the second time without a closing newline.
    const std::string longest = "money 1000000000" + std::string(4096 - 16, ' ');
    EXPECT_EQ(game.run(longest + "\nstate\n" + longest), AutomationDriver::kExitOk) << game.err();
    // The comma belongs to the pattern: without it a longer number starting with the same digits
    // would match.
    EXPECT_NE(game.out().find("\"money\": 1000000000,"), std::string::npos) << game.out();
}

// A script of one line of 64 MiB, made as it is read: the driver must give up after the cap,
// not hold the line.
TEST(AutomationDriver, A64MiBLineIsRefusedAfterTheCapWithoutReadingOn) {
    class Endless : public std::streambuf {
    public:
        std::size_t given = 0;

    protected:
        // Called when the reader has used up the buffer. It offers the same 1024 bytes again, none
        // of them a newline, and returns the first one without consuming it, as streambuf
        // requires.
        int_type underflow() override {
            if (given >= 64u << 20) {
                return traits_type::eof();
            }
            // Counts bytes handed out, not bytes consumed, so it shows how far the driver read in
            // whole chunks.
            given += mChunk.size();
            setg(mChunk.data(), mChunk.data(), mChunk.data() + mChunk.size());
            return traits_type::to_int_type('z');
        }

    private:
        std::string mChunk = std::string(1024, 'z');
    };
    HeadlessGame game;
    Endless endless;
    std::istream script(&endless);
    EXPECT_EQ(game.driver().run(script), AutomationDriver::kExitScriptError);
    EXPECT_EQ(game.err(), "error: line 1: longer than 4096 bytes, starting '" +
                              std::string(40, 'z') + "...'\n");
    // The cap is four chunks of 1024; eight leave room for reading ahead while staying far below
    // 64 MiB.
    EXPECT_LE(endless.given, 8192u);
}

// A run that never asks keeps the newest sounds and messages only, and says how many it let go.
TEST(AutomationDriver, SoundsAndMessagesNeverReadKeepTheNewestAndCountTheRest) {
    HeadlessGame game(7, HeadlessGame::Start::Menu);
    // Takes away whatever starting the game has queued, so the counts below cover only what the
    // loop sends. Its two replies are the first two lines of the output.
    game.run("sounds\nmessages\n");
    for (int i = 0; i < 1500; ++i) {
        eng::AudioEngine::getInstance().playEffect("sound/dig.wav");
        eng::MessageBridge::send("rateGame", {});
    }
    // One message more than there are sounds: 1501 sent and 1000 kept make 501 dropped, against
    // 500 for sounds. As the newest, it must close the list.
    eng::MessageBridge::send("hideAdBanner", {});
    EXPECT_EQ(game.run("sounds\nmessages\nsounds\nmessages\n"), AutomationDriver::kExitOk);
    std::vector<std::string> replies;
    std::istringstream out(game.out());
    for (std::string line; std::getline(out, line);) {
        replies.push_back(line);
    }
    // Two replies from the first run and four from the second.
    ASSERT_EQ(replies.size(), 6u);
    const std::string& sounds = replies[2];
    const std::string& messages = replies[3];
    EXPECT_TRUE(sounds.starts_with(R"([{"dropped": 500}, {"play": "sound/dig.wav")"))
        << sounds.substr(0, 80);
    // The entry with the dropped count has no "play" key, so this counts just the sounds that were
    // kept.
    EXPECT_EQ(count(sounds, "\"play\""), 1000u);
    EXPECT_TRUE(messages.starts_with(R"([{"dropped": 501}, {"name": "rateGame")"))
        << messages.substr(0, 80);
    EXPECT_TRUE(messages.ends_with(R"({"name": "hideAdBanner", "params": {}}])"));
    EXPECT_EQ(count(messages, "\"name\""), 1000u);
    EXPECT_EQ(replies[4], "[]") << "the count starts again after each reply";
    EXPECT_EQ(replies[5], "[]");
}

TEST(AutomationDriver, CountsFramesAndReportsTheGameWideValues) {
    HeadlessGame game;
    // The frame number adds up as 1 to start playing, 10 from frames and 30 from half a second at
    // 60 frames a second: 41.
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
    // Builds a new game with the same seed for each run, so equal output cannot come from state
    // left in a shared one.
    auto runOnce = [&script] {
        HeadlessGame game(42);
        EXPECT_EQ(game.run(script), AutomationDriver::kExitOk);
        return game.out();
    };
    const std::string output = runOnce();
    EXPECT_EQ(runOnce(), output);
    // Only state, tree, messages, sounds and settings reply; the input lines and frames print
    // nothing.
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 5);
}

TEST(AutomationDriver, TheGameAskingToExitEndsTheRunCleanly) {
    HeadlessGame game;
    eng::MessageBridge::send("rateGame", {});
    // Queued before the script starts, yet the first command still runs and reports it; the run
    // then ends with the normal status, before state.
    eng::MessageBridge::send("exitGameNow", {});
    EXPECT_EQ(game.run("messages\nstate\n"), AutomationDriver::kExitOk);
    const std::string out = game.out();
    // The pattern leaves out the opening bracket, so earlier messages may come before these two,
    // while the closing one makes the exit request the last.
    EXPECT_NE(out.find("{\"name\": \"rateGame\", \"params\": {}}, "
                       "{\"name\": \"exitGameNow\", \"params\": {}}]\n"),
              std::string::npos)
        << out;
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << "the run ended after messages";
}

} // namespace

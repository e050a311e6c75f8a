// The demo: half a minute of the bare menu without input plays a level from the first ten by
// itself; any input returns to the menu at once, as does the level's last second; a demo
// leaves the data directory byte for byte as it was and asks the host for nothing.
#include "app/DemoMode.h"

#include "GameFixture.h"
#include "engine/Director.h"
#include "engine/UserDefault.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

class DemoModeTest : public GameTest {
protected:
    DemoModeTest()
        : GameTest({.needsPackage =
                        "the menu and the play scene measure themselves on the asset package",
                    .seed = 11,
                    .start = HeadlessGame::Start::Menu}) {}
    bool demoRunning() { return state()["demo"].boolean(); }
    // Runs frames until the demo starts (failing after `budget` frames); returns how many.
    int runUntilDemo(int budget) {
        return runUntil([] { return DemoMode::isDemoRunning(); }, budget, "the demo to start");
    }
    // Every file of the data directory and its bytes.
    static std::map<std::string, std::string> dataFiles() {
        std::map<std::string, std::string> files;
        const std::string dir = eng::FileUtils::getInstance().getWritablePath();
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            std::ostringstream bytes;
            bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
            files[entry.path().string()] = bytes.str();
        }
        return files;
    }
};

TEST_F(DemoModeTest, TheMenuLeftAloneForHalfAMinutePlaysAFirstTenLevelUntilAnyInput) {
    const struct {
        const char* input;
    } inputs[] = {{"tap 700 100"}, {"key back"}, {"key space"}, {"key enter"},
                  {"key tab"},     {"key p"},    {"key d"},     {"key f1"}};
    for (const auto& c : inputs) {
        SCOPED_TRACE(c.input);
        restart();
        GameScene::mIndexLevelGame = 7; // what a finished game leaves behind
        GameScene::mScoreGame = 1234;
        run("frames 1780\n");
        ASSERT_TRUE(screen() == "menu" && !demoRunning()) << "not yet";
        EXPECT_LE(runUntilDemo(60), 30) << "30 s after the menu came";
        run("frames 2\n");
        EXPECT_EQ(screen(), "play");
        EXPECT_TRUE(showsText(state(), "Demo, tap to play"));
        EXPECT_GE(GameScene::mIndexLevelGame, 1);
        EXPECT_LE(GameScene::mIndexLevelGame, 10);
        EXPECT_EQ(GameScene::mScoreGame, 0) << "a new game's money";
        runUntil([this] { return state()["play"]["rope"]["state"] != "swinging"; }, 600,
                 "the demo to launch the claw");

        run(std::string(c.input) + "\nframes 1\n");
        EXPECT_EQ(screen(), "menu") << "at once";
        EXPECT_FALSE(demoRunning());
        EXPECT_EQ(dialog(), "null") << "the input went no further";
        EXPECT_EQ(GameScene::mIndexLevelGame, 7);
        EXPECT_EQ(GameScene::mScoreGame, 1234);
    }
}

TEST_F(DemoModeTest, InputOrADialogKeepsTheMenuFromTheDemo) {
    run("frames 1000\ntap 700 100\nframes 1700\n");
    EXPECT_FALSE(DemoMode::isDemoRunning()) << "the half minute counts from the last input";
    const int more = runUntilDemo(200);
    EXPECT_GE(more, 95);
    EXPECT_LE(more, 105);

    restart();
    run("frames 30\ntap 908 588\nframes 2400\n"); // the setting dialog, open for 40 s
    EXPECT_FALSE(DemoMode::isDemoRunning());
    EXPECT_EQ(dialog(), "setting");
}

// With a saved game, a stored sound setting and a best scores board on disk, a demo played
// to its level's end and one cut short leave every file as it was and send no message.
TEST_F(DemoModeTest, ADemoWritesNothingAndAsksTheHostForNothing) {
    run("level 1\nframes 31\nkey p\nframes 40\ntap 480 154\nframes 31\n"); // Save Game
    ASSERT_EQ(screen(), "menu");
    ASSERT_TRUE(eng::UserDefault::getInstance().getIntegerForKey("IS_SAVE_GAME") == 1);
    run("tap 908 588\nframes 40\ntap 550 460\nframes 5\nkey back\nframes 40\n"); // sound off
    const std::map<std::string, std::string> before = dataFiles();
    ASSERT_GE(before.size(), 2u) << "the settings and the saved game";
    reply("messages");

    runUntilDemo(1900);
    runUntil([] { return !DemoMode::isDemoRunning(); }, 61 * 60,
             "the demo to end with its level's last second");
    EXPECT_EQ(screen(), "menu");
    EXPECT_EQ(reply("messages"), "[]\n");
    EXPECT_EQ(dataFiles(), before);

    runUntilDemo(1900);
    run("frames 600\ntap 480 320\nframes 1\n");
    EXPECT_EQ(reply("messages"), "[]\n");
    EXPECT_EQ(dataFiles(), before);
    run("tap 735 310\nframes 40\n");
    EXPECT_EQ(dialog(), "load_resume") << "the saved game is still offered";
}

} // namespace

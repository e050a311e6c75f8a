// The whole game's flow from screen to screen, through taps on the real buttons: menu, goal
// screen, play, next level, shop, the next goal; game over back to the menu; the win
// screen back to the menu by itself; Save Game back to the menu, which says so.
#include "GameFixture.h"
#include "engine/Label.h"
#include "engine/UserDefault.h"
#include "levels/LevelGame.h"
#include "ui/MenuScene.h"
#include "ui/PopupGame.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

class ScreenFlowTest : public GameTest {
protected:
    ScreenFlowTest()
        : GameTest({.needsPackage = "the screens measure their buttons on the asset package",
                    .layout = kOneStone}) {}
    // Plays level `level` to its end holding `money` (relative to its goal).
    void playOut(int level, int money) {
        run("level " + std::to_string(level) + "\nframes 31\n");
        GameScene::mScoreGame = LevelGame::getGoalMoneyWithLevel(level) + money;
        run("advance 62\nframes 31\n");
    }

    // The text of the first shown label on the running screen whose text starts with
    // `prefix`, or "" when none does.
    static std::string shownText(const std::string& prefix) {
        return shownText(eng::Director::getInstance().getRunningScene(), prefix);
    }
    static std::string shownText(const eng::Node* node, const std::string& prefix) {
        if (!node->isVisible() || node->getOpacity() == 0) {
            return "";
        }
        const auto* label = dynamic_cast<const eng::Label*>(node);
        if (label && label->getString().starts_with(prefix)) {
            return label->getString();
        }
        for (const eng::Node* child : node->getChildren()) {
            if (std::string found = shownText(child, prefix); !found.empty()) {
                return found;
            }
        }
        return "";
    }
    static bool showsGameSaved() { return shownText("Game saved") == "Game saved"; }

    static constexpr Placement kOneStone[] = {still(kTargetStoneSmall, 30, 440)};
};

TEST_F(ScreenFlowTest, MenuGoalPlayNextLevelShopAndTheNextGoal) {
    GameScene::clearInstance();
    eng::Director::getInstance().replaceScene(MenuScene::scene());
    run("frames 2\n");
    EXPECT_EQ(screen(), "menu");
    run("tap 735 310\nframes 31\n"); // Play
    EXPECT_EQ(screen(), "goal");
    run("frames 119\n");
    EXPECT_EQ(screen(), "goal"); // 2.5 s on screen, then the fade
    run("frames 2\n");
    EXPECT_EQ(screen(), "play");

    playOut(1, 0);
    EXPECT_EQ(screen(), "next_level");
    run("key back\nframes 5\n");
    EXPECT_EQ(screen(), "next_level") << "Back does nothing on a cut-scene";
    run("tap 480 255\nframes 31\n"); // Shop Game
    EXPECT_EQ(screen(), "shop");
    run("tap 855 513\nframes 22\n"); // Next Level, 0.35 s fade
    EXPECT_EQ(screen(), "goal");
    EXPECT_EQ(GameScene::mIndexLevelGame, 2);
}

TEST_F(ScreenFlowTest, GameOverWaitsForItsButtonAndLeadsToTheMenu) {
    playOut(3, -1);
    EXPECT_EQ(screen(), "game_over");
    run("advance 10\n");
    EXPECT_EQ(screen(), "game_over");
    run("tap 480 235\nframes 31\n"); // Menu Game
    EXPECT_EQ(screen(), "menu");
}

TEST_F(ScreenFlowTest, WinningTheLastLevelReturnsToTheMenuByItself) {
    playOut(45, 0);
    EXPECT_EQ(screen(), "win");
    run("advance 2.6\n");
    EXPECT_EQ(screen(), "menu");
}

// The win screen counts the score up during the banner's 1 s entrance, and says "New best"
// only when the game beats the high score stored before it.
TEST_F(ScreenFlowTest, TheWinScreenCountsTheScoreUpAndSaysNewBestOnlyForOne) {
    const int score = LevelGame::getGoalMoneyWithLevel(45) + 7;
    const std::string final = "Your Score : $" + std::to_string(score);
    for (const auto& [storedBest, newBest] : {std::pair{0, true}, std::pair{score, false}}) {
        SCOPED_TRACE("stored best " + std::to_string(storedBest));
        restart();
        eng::UserDefault::getInstance().setIntegerForKey("HIGHT_SCORE_GAME", storedBest);
        run("level 45\nframes 31\n");
        GameScene::mScoreGame = score;
        runUntil([] { return !shownText("Win Game").empty(); }, 62 * 60, "the win screen");
        run("frames 20\n");
        const std::string counting = shownText("Your Score : $");
        EXPECT_NE(counting, final) << "the score counts up";
        EXPECT_LT(std::stoi(counting.substr(14)), score);
        run("frames 45\n");
        EXPECT_EQ(shownText("Your Score : $"), final);
        EXPECT_EQ(shownText("New best"), newBest ? "New best" : "");
    }
}

TEST_F(ScreenFlowTest, SaveGameReturnsToTheMenuSayingGameSavedForAboutTwoSeconds) {
    playOut(3, -1);
    run("tap 480 235\nframes 31\n"); // Menu Game
    ASSERT_EQ(screen(), "menu");
    EXPECT_FALSE(showsGameSaved()) << "only a save says so";

    run("level 2\nframes 31\nkey back\nframes 36\n");
    PopupGame* pause =
        dynamic_cast<PopupGame*>(GameScene::running()->getChildByTag(PopupGame::kTagPopupGame));
    ASSERT_NE(pause, nullptr) << "the pause dialog is open";
    const eng::Vec2 saveGame = pause->getContainer()->convertToWorldSpace({0, -166});
    run("tap " + std::to_string(saveGame.x) + " " + std::to_string(saveGame.y) + "\nframes 31\n");
    ASSERT_EQ(screen(), "menu");
    EXPECT_TRUE(showsGameSaved());
    run("advance 1.5\n");
    EXPECT_TRUE(showsGameSaved()) << "still there two seconds after the save";
    run("advance 0.6\n");
    EXPECT_FALSE(showsGameSaved()) << "gone 2.6 seconds after the save";
    run("advance 5\n");
    EXPECT_EQ(screen(), "menu") << "the menu stays";
}

} // namespace

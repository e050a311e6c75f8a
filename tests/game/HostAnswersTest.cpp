// The requests a phone app answers itself get an answer on the desktop and in the browser:
// the leaderboard buttons open this machine's best scores board, the rate buttons and More
// Game without a link a panel saying what they do on a phone, with the project's page to
// open where the build names one. The messages go out exactly as before; Back and Close take
// the panel away and leave what was under it; the best scores board fills as games end.
#include "app/HostAnswers.h"

#include "GameFixture.h"
#include "engine/Label.h"
#include "engine/MessageBridge.h"
#include "engine/UserDefault.h"
#include "levels/LevelGame.h"
#include "platform/BestScores.h"
#include "ui/FocusRing.h"
#include "ui/HostPanel.h"
#include "ui/MButton.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class HostAnswersTest : public GameTest {
protected:
    HostAnswersTest()
        : GameTest(
              {.needsPackage = "the panels and buttons measure themselves on the asset package",
               .start = HeadlessGame::Start::Menu,
               .layout = kOneStone}) {}
    void SetUp() override {
        GameTest::SetUp();
        if (!IsSkipped()) {
            run("frames 30\n");
        }
    }
    static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }
    static HostPanel* panel() { return HostPanel::find(running()); }
    static std::vector<std::string> panelTexts() {
        std::vector<std::string> texts;
        if (HostPanel* shown = panel()) {
            for (eng::Node* child : shown->getChildren()) {
                if (auto* label = dynamic_cast<eng::Label*>(child)) {
                    texts.push_back(label->getString());
                }
            }
        }
        return texts;
    }
    static std::vector<MButton*> panelButtons() {
        std::vector<MButton*> buttons;
        for (eng::Node* child : panel()->getChildren()) {
            if (auto* button = dynamic_cast<MButton*>(child)) {
                buttons.push_back(button);
            }
        }
        return buttons;
    }
    // Plays level `level` to its end holding `money`, which must miss the goal.
    void loseLevel(int level, int money) {
        run("level " + std::to_string(level) + "\nframes 31\n");
        GameScene::mScoreGame = money;
        run("advance 62\nframes 31\n");
    }

    static constexpr Placement kOneStone[] = {still(kTargetStoneSmall, 30, 440)};
};

// Each button of the menu, the setting dialog and the pause dialog that asks the phone for
// something: the message as before, and a panel over what was showing, which Back closes.
TEST_F(HostAnswersTest, EveryRequestThePhoneAnswersGetsAPanelAndItsMessage) {
    const struct {
        const char* button;
        const char* open;  // the script that shows the dialog the button is on
        const char* tap;   // the tap on the button
        const char* under; // the dialog under the panel
        const char* panel; // the panel's name in `state`
        const char* title;
        const char* message;
    } cases[] = {
        {"the menu's star", "", "tap 50 590", "null", "about_rating", "Rate Game",
         R"({"name": "rateGame", "params": {}})"},
        {"setting's Rate Game", "tap 908 588\nframes 40", "tap 480 275", "setting", "about_rating",
         "Rate Game", R"({"name": "rateGame", "params": {}})"},
        {"setting's More Game", "tap 908 588\nframes 40", "tap 480 180", "setting",
         "about_more_games", "More Games", R"({"name": "moreGame", "params": {"IdMoreGame": ""}})"},
        {"setting's trophy", "tap 908 588\nframes 40", "tap 410 460", "setting", "best_scores",
         "Best Scores",
         R"({"name": "submitHighScoreLeaderboard", "params": {"key_heighScore": "321"}})"},
        {"pause's Top-Score", "level 1\nframes 31\nkey p\nframes 40", "tap 480 239", "pause",
         "best_scores", "Best Scores",
         R"({"name": "submitHighScoreLeaderboard", "params": {"key_heighScore": "321"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        restart();
        eng::UserDefault::getInstance().setIntegerForKey("HIGHT_SCORE_GAME", 321);
        run(std::string("frames 30\n") + c.open + "\n");
        reply("messages");
        ASSERT_EQ(dialog(), c.under);
        run(std::string(c.tap) + "\nframes 1\n");
        EXPECT_EQ(reply("messages"), std::string("[") + c.message + "]\n");
        EXPECT_EQ(dialog(), c.panel);
        const std::vector<std::string> texts = panelTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.title);
        run(std::string(c.tap) + "\nframes 1\n");
        EXPECT_EQ(reply("messages"), "[]\n") << "the panel takes the taps meant for under it";
        run("key back\nframes 1\n");
        EXPECT_EQ(dialog(), c.under) << "Back closes the panel only";
    }
}

// A panel's buttons are the focus ring's while it shows; Close closes it.
TEST_F(HostAnswersTest, TheFocusRingMovesOverThePanelAndEnterOnCloseClosesIt) {
    run("key tab\nframes 1\n");
    const FocusRing* ring = FocusRing::find(running());
    ASSERT_NE(ring, nullptr);
    auto* start = dynamic_cast<MButton*>(ring->getTarget());
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getFrameNormal(), "button_start.png") << "Tab on the menu lands on Play";

    run("tap 50 590\nframes 1\nkey tab\nframes 1\n");
    ASSERT_NE(panel(), nullptr);
    ASSERT_EQ(panelButtons().size(), 1u) << "Close alone without a project address";
    EXPECT_EQ(ring->getTarget(), panelButtons().front());
    run("key p\nkey d\nkey space\nframes 1\n");
    EXPECT_EQ(dialog(), "about_rating") << "keys do not reach the menu under the panel";
    run("key enter\nframes 1\n");
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(dialog(), "null");
}

// With the project's address, the rating and promotion panels offer to open it through the
// host's opener; an address the opener would refuse is not offered.
TEST_F(HostAnswersTest, ThePanelsOfferTheProjectsPageOnlyWhenItIsAPlainHttpsAddress) {
    const struct {
        const char* address;
        bool offered;
    } cases[] = {
        {"https://nugget-rush.example/", true},
        {"http://nugget-rush.example/", false},
        {"https://nugget rush.example/", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        std::vector<std::string> opened;
        const HostAnswers answers(
            {.projectAddress = c.address, .openLink = [&opened](const std::string& link) {
                 opened.push_back(link);
             }});
        for (const char* name : {"rateGame", "moreGame"}) {
            ASSERT_TRUE(answers.answer(eng::MessageBridge::toJson(
                name, std::string(name) == "moreGame"
                          ? std::map<std::string, std::string>{{"IdMoreGame", ""}}
                          : std::map<std::string, std::string>{})));
            const std::vector<MButton*> buttons = panelButtons();
            ASSERT_EQ(buttons.size(), c.offered ? 2u : 1u);
            const std::vector<std::string> texts = panelTexts();
            EXPECT_EQ(std::find(texts.begin(), texts.end(), "Open") != texts.end(), c.offered);
            buttons.front()->activate(); // Open, left of Close
            EXPECT_EQ(panel(), nullptr) << "either button closes the panel";
        }
        EXPECT_EQ(opened,
                  c.offered ? std::vector<std::string>(2, c.address) : std::vector<std::string>{});
    }
}

// Games join the board when they end, lost or won; the board shows the ten best, best first,
// each with its money, level and date.
TEST_F(HostAnswersTest, TheBoardShowsTheTenBestGamesAsTheyEnd) {
    run("tap 908 588\nframes 40\ntap 410 460\nframes 1\n");
    EXPECT_EQ(panelTexts(),
              (std::vector<std::string>{"Best Scores", "No finished game yet.",
                                        "A game joins the board when it ends,",
                                        "lost on a level or won after the last.", "Close"}));
    run("key back\nframes 1\nkey back\nframes 40\n");

    for (int money = 100; money <= 1000; money += 100) {
        ASSERT_TRUE(BestScores::record({money, 2, "2026-12-31"}));
    }
    loseLevel(3, 550);
    ASSERT_EQ(screen(), "game_over");
    run("tap 480 235\nframes 31\ntap 908 588\nframes 40\ntap 410 460\nframes 1\n");
    const std::vector<std::string> texts = panelTexts();
    ASSERT_EQ(texts.size(), 12u) << "the title, ten games and Close";
    EXPECT_EQ(texts[1], "1.   $1000   level 2   2026-12-31");
    EXPECT_EQ(texts[6], "6.   $550   level 3   " + BestScores::today());
    EXPECT_EQ(texts[10], "10.   $200   level 2   2026-12-31") << "the $100 game has left";
}

} // namespace

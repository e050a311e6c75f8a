// The desktop's keys and gamepad buttons, played through the headless game's `key` and
// `pad` commands on the asset package: each one does what the touch or key it stands for
// does, no more; the focus ring's order over every screen and dialog, and its Enter, which
// keeps the buttons' own gating; the help screen.
#include "HeadlessGame.h"
#include "gameplay/BombGame.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "shop/ShopScene.h"
#include "targets/BaseTarget.h"
#include "ui/FocusRing.h"
#include "ui/HelpScreen.h"
#include "ui/MButton.h"
#include "ui/MenuScene.h"
#include "ui/PopupGame.h"
#include "ui/PopupScene.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

bool hasAssets() {
    return std::filesystem::exists(std::string(NR_TEST_ASSETS_DIR) + "MainGame.plist");
}

// The replies of level 1 played with `input` 31 frames in, after its fade.
std::string playedWith(const std::string& input) {
    HeadlessGame game;
    EXPECT_EQ(game.run("level 1\nframes 31\n" + input + "\nframes 45\nstate\nsounds\n"), 0)
        << game.err();
    return game.out();
}

TEST(DesktopControlsLaunch, SpaceDownAndPadALaunchExactlyAsATapOnTheField) {
    if (!hasAssets()) {
        GTEST_SKIP() << "the play scene measures itself on the asset package";
    }
    const std::string tapped = playedWith("tap 480 300");
    ASSERT_NE(tapped, playedWith("frames 1")) << "the tap must change something";
    for (const char* input : {"key space", "key down", "pad a", "pad down"}) {
        EXPECT_EQ(playedWith(input), tapped) << input;
    }
}

class DesktopControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!hasAssets()) {
            GTEST_SKIP() << "the buttons and the field measure themselves on the asset package";
        }
        mGame = std::make_unique<HeadlessGame>();
    }
    void TearDown() override { LevelGame::setLayoutForTesting({}); }

    void run(const std::string& script) { ASSERT_EQ(mGame->run(script), 0) << mGame->err(); }
    void frames(int count) { run("frames " + std::to_string(count) + "\n"); }
    GameScene& play() { return *GameScene::getInstance(); }
    eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }
    PopupGame* dialogOver(eng::Node* layer) {
        return dynamic_cast<PopupGame*>(layer->getChildByTag(PopupGame::kTagPopupGame));
    }
    template <typename T> T& layer() {
        for (eng::Node* child : running()->getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return *found;
            }
        }
        throw std::runtime_error("the running scene lacks the layer asked for");
    }
    // Level 1 with `sticks` of dynamite held, its fade over.
    void startPlay(int sticks = 0, std::span<const Placement> layout = {}) {
        LevelGame::setLayoutForTesting(layout);
        run("dynamite " + std::to_string(sticks) + "\nlevel 1\nframes 31\n");
        ASSERT_TRUE(GameScene::isPlayGame);
    }
    // A diamond straight below the reel, caught by a launch straight down.
    void catchDiamond(int sticks) {
        static const Placement kLayout[] = {still(kTargetDiamond, 469, 250)};
        startPlay(sticks, kLayout);
        play().getRope()->setRotation(0);
        play().getHook()->setRotation(0);
        run("key space\n");
        mGame->runUntilClawTurnsBack();
        ASSERT_NE(play().getTargetEate(), nullptr);
    }
    void showScene(eng::Scene* scene) {
        GameScene::clearInstance();
        eng::Director::getInstance().replaceScene(scene);
        frames(1);
    }
    // The focus targets of the running scene, one name each: the button's resting frame, or
    // "good N" for a good on the shop's desk.
    std::vector<std::string> focusNames() {
        std::vector<std::string> names;
        for (const FocusTarget& target : focusTargets(running())) {
            if (auto* button = dynamic_cast<MButton*>(target.node)) {
                names.push_back(button->getFrameNormal());
                continue;
            }
            for (int good = 1; good <= ShopScene::kGoodCount; ++good) {
                if (layer<ShopScene>().getGoodSprite(good) == target.node) {
                    names.push_back("good " + std::to_string(good));
                }
            }
        }
        return names;
    }
    // The centres' heights of the focus targets, in order.
    std::vector<float> focusHeights() {
        std::vector<float> heights;
        for (const FocusTarget& target : focusTargets(running())) {
            heights.push_back(target.bounds.origin.y + target.bounds.size.height / 2);
        }
        return heights;
    }
    int shownSticks() {
        int shown = 0;
        for (eng::Node* child : play().getChildren()) {
            auto* icon = dynamic_cast<MButton*>(child);
            shown += icon && icon->isVisible() && icon->getFrameNormal() == "dynamite.png";
        }
        return shown;
    }
    eng::Node* focused() {
        FocusRing* ring = FocusRing::find(running());
        return ring && ring->isVisible() ? ring->getTarget() : nullptr;
    }

    std::unique_ptr<HeadlessGame> mGame;
};

TEST_F(DesktopControlsTest, LaunchKeysDoNothingWhileADialogIsOpen) {
    startPlay();
    for (const char* opener : {"key p", "key back"}) {
        SCOPED_TRACE(opener);
        run(std::string(opener) + "\nframes 1\n");
        ASSERT_NE(dialogOver(&play()), nullptr);
        for (const char* launch : {"key space", "key down", "pad a", "tap 480 300"}) {
            run(std::string(launch) + "\nframes 1\n");
            EXPECT_FALSE(play().isMoveRope()) << launch << " during the grow-in";
        }
        frames(40);
        run("key space\nkey down\ntap 480 300\nframes 1\n");
        EXPECT_FALSE(play().isMoveRope()) << "once the dialog has shown";
        run("key back\nframes 20\n");
        ASSERT_EQ(dialogOver(&play()), nullptr);
    }
    run("key space\nframes 1\n");
    EXPECT_TRUE(play().isMoveRope()) << "closed again, the field takes the launch";
}

TEST_F(DesktopControlsTest, ThrowKeysWithNothingCaughtThrowNothing) {
    startPlay(2);
    for (const char* input : {"key up", "key d", "pad x"}) {
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 2) << input;
        EXPECT_FALSE(play().isMoveRope()) << input << " is no launch";
    }
}

TEST_F(DesktopControlsTest, ThrowKeysWithNoStickHeldThrowNothing) {
    catchDiamond(0);
    BaseTarget* caught = play().getTargetEate();
    for (const char* input : {"key up", "key d", "pad x"}) {
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 0) << input;
        EXPECT_EQ(play().getTargetEate(), caught) << input;
    }
}

TEST_F(DesktopControlsTest, ThrowKeysThrowOneStickPerCatchAsTheIconsDo) {
    for (const char* input : {"key up", "key d", "pad x"}) {
        SCOPED_TRACE(input);
        catchDiamond(2);
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 1);
        EXPECT_EQ(shownSticks(), 1);
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 1) << "one throw per catch";
    }
}

TEST_F(DesktopControlsTest, PauseKeysOpenThePauseDialogOnlyWhenNoneIsOpen) {
    for (const char* input : {"key p", "pad start"}) {
        SCOPED_TRACE(input);
        startPlay();
        run(std::string(input) + "\nframes 40\n");
        ASSERT_NE(dialogOver(&play()), nullptr);
        EXPECT_EQ(dialogOver(&play())->getKind(), kPopupPauseGame);
        EXPECT_TRUE(play().isPauseGame());
        run(std::string(input) + "\nframes 1\n");
        int dialogs = 0;
        for (eng::Node* child : play().getChildren()) {
            dialogs += dynamic_cast<PopupGame*>(child) ? 1 : 0;
        }
        EXPECT_EQ(dialogs, 1) << "a second pause over the first";
    }
}

TEST_F(DesktopControlsTest, BackKeysCloseAShownDialogAndOpenThePauseOtherwise) {
    for (const char* input : {"key back", "key backspace", "pad b"}) {
        SCOPED_TRACE(input);
        startPlay();
        run(std::string(input) + "\nframes 40\n");
        ASSERT_NE(dialogOver(&play()), nullptr);
        run(std::string(input) + "\nframes 20\n");
        EXPECT_EQ(dialogOver(&play()), nullptr);
        EXPECT_FALSE(play().isPauseGame());
    }
}

TEST_F(DesktopControlsTest, EnterOnAFocusedDialogButtonWaitsForTheGrowInAsATapWould) {
    startPlay();
    run("key p\nframes 1\nkey tab\nframes 1\n");
    PopupGame* dialog = dialogOver(&play());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focusTargets(running()).front().node, focused()) << "Resume is focused first";
    for (const char* press : {"key enter", "pad a"}) {
        run(std::string(press) + "\nframes 1\n");
        EXPECT_EQ(dialogOver(&play()), dialog) << press << " during the first 0.55 s";
    }
    frames(35); // 0.6 s in
    ASSERT_TRUE(dialog->isFinishedShow());
    run("key enter\nframes 20\n");
    EXPECT_EQ(dialogOver(&play()), nullptr) << "Resume, once shown";
    EXPECT_FALSE(play().isPauseGame());
}

TEST_F(DesktopControlsTest, FocusFollowsReadingOrderOnEveryScreenAndDialog) {
    startPlay();
    EXPECT_TRUE(focusTargets(running()).empty()) << "the field plays on the arrows";
    run("key p\nframes 1\n");
    const std::vector<float> pause = focusHeights();
    ASSERT_EQ(pause.size(), 5u) << "Resume, Sound, Instruction, Top-Score, Save Game";
    for (std::size_t i = 1; i < pause.size(); ++i) {
        EXPECT_GT(pause[i - 1], pause[i]) << "top to bottom";
    }

    showScene(MenuScene::scene());
    EXPECT_EQ(focusNames(),
              (std::vector<std::string>{"button_start.png", "rate-btn-0.png", "option-btn-0.png"}))
        << "the start button first, then on in reading order";
    const struct {
        typePopupGame kind;
        std::vector<std::string> names;
    } dialogs[] = {
        {kPopupSettingGame,
         {"close-btn-0.png", "leaderboard-btn-0.png", "sound-on-btn-0.png", "btn-0.png",
          "btn-0.png", "btn-0.png"}},
        {kPopupLoadResumeGame, {"close-btn-0.png", "btn-0.png", "btn-0.png"}},
        {kPopupExitGame, {"btn-0.png", "btn-0.png"}},
    };
    for (const auto& d : dialogs) {
        SCOPED_TRACE(d.kind);
        MenuScene& menu = layer<MenuScene>();
        menu.addChild(PopupGame::create(d.kind));
        frames(40);
        EXPECT_EQ(focusNames(), d.names);
        dialogOver(&menu)->hidePopupGame();
        frames(20);
    }

    showScene(PopupScene::scene(kPopupGameOver));
    EXPECT_EQ(focusNames(), std::vector<std::string>{"btn-0.png"});
    showScene(PopupScene::scene(kPopupGoalMoney));
    EXPECT_TRUE(focusTargets(running()).empty());
}

TEST_F(DesktopControlsTest, ExitQuestionReadsYesThenNoAndEnterPressesTheFocusedOne) {
    showScene(MenuScene::scene());
    run("key back\nframes 40\n");
    const std::vector<FocusTarget> targets = focusTargets(running());
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_LT(targets[0].bounds.origin.x, targets[1].bounds.origin.x) << "Yes left of No";
    run("key tab\nkey tab\nkey enter\nframes 20\n");
    EXPECT_EQ(dialogOver(&layer<MenuScene>()), nullptr) << "No closes the question";
    EXPECT_FALSE(eng::Director::getInstance().isEndRequested());
}

TEST_F(DesktopControlsTest, ArrowsWrapAndTheFirstKeyOnlyShowsTheRing) {
    showScene(MenuScene::scene());
    const std::vector<FocusTarget> targets = focusTargets(running());
    ASSERT_EQ(targets.size(), 3u);
    run("key enter\nframes 1\n");
    EXPECT_EQ(focused(), targets[0].node) << "shown, nothing pressed";
    const struct {
        const char* key;
        std::size_t expected;
    } steps[] = {{"right", 1}, {"down", 2}, {"tab", 0}, {"left", 2}, {"up", 1}};
    for (const auto& step : steps) {
        run(std::string("key ") + step.key + "\nframes 1\n");
        EXPECT_EQ(focused(), targets[step.expected].node) << step.key;
    }
    run("key up\nkey enter\nframes 40\n");
    EXPECT_EQ(layer<PopupScene>().getKind(), kPopupGoalMoney) << "Start, with no saved game";
}

TEST_F(DesktopControlsTest, ADialogOpenedByEnterTakesTheNextKeyToItsFirstButton) {
    showScene(MenuScene::scene());
    run("key tab\nframes 1\nkey left\nframes 1\nkey enter\nkey tab\nframes 1\n");
    ASSERT_NE(dialogOver(&layer<MenuScene>()), nullptr) << "Settings opened its dialog";
    EXPECT_EQ(focused(), focusTargets(running()).front().node) << "its close button";
    run("key tab\nframes 1\n");
    EXPECT_EQ(focused(), focusTargets(running())[1].node);
}

TEST_F(DesktopControlsTest, ShopArrowsMoveOverTheGoodsAndEnterPicksUpThenBuys) {
    GameScene::mScoreGame = 100000;
    GameScene::mCountBombGame = 0;
    showScene(ShopScene::scene());
    ShopScene& shop = layer<ShopScene>();
    const std::vector<std::string> names = focusNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "btn-0.png") << "Next Level, above the desk";
    std::vector<float> xs;
    for (const FocusTarget& target : focusTargets(running())) {
        xs.push_back(target.bounds.origin.x);
    }
    for (std::size_t i = 2; i < xs.size(); ++i) {
        EXPECT_LT(xs[i - 1], xs[i]) << "goods left to right";
    }
    const int good = std::stoi(names[1].substr(5));
    const int price = shop.getPrice(good);

    run("key right\nkey right\nframes 1\n");
    EXPECT_EQ(focused(), shop.getGoodSprite(good));
    run("key enter\nframes 1\n");
    EXPECT_EQ(shop.getSelection(), good) << "the first Enter picks the good up";
    EXPECT_EQ(GameScene::mScoreGame, 100000);
    run("pad a\nframes 1\n");
    EXPECT_EQ(shop.getSelection(), ShopScene::kNoSelection);
    EXPECT_FALSE(shop.isGoodShown(good)) << "the second one buys it";
    EXPECT_EQ(GameScene::mScoreGame, 100000 - price);
    EXPECT_NE(focused(), shop.getGoodSprite(good)) << "the focus leaves the sold good";
}

TEST_F(DesktopControlsTest, ShopEnterWithTooLittleMoneyBuysNothingAsTwoTapsWould) {
    GameScene::mScoreGame = 0;
    showScene(ShopScene::scene());
    ShopScene& shop = layer<ShopScene>();
    const std::vector<std::string> names = focusNames();
    ASSERT_GE(names.size(), 2u);
    const int good = std::stoi(names[1].substr(5));
    run("key tab\nkey tab\nkey enter\nkey enter\nframes 1\n");
    EXPECT_TRUE(shop.isGoodShown(good));
    EXPECT_EQ(GameScene::mScoreGame, 0);
}

TEST_F(DesktopControlsTest, HelpShowsOverAnyScreenAndTheKeyOrTapClosingItDoesNothingElse) {
    showScene(MenuScene::scene());
    eng::Scene* menu = running();
    run("key f1\nframes 1\n");
    ASSERT_NE(HelpScreen::find(menu), nullptr);
    run("tap 735 310\nframes 40\n");
    EXPECT_EQ(HelpScreen::find(menu), nullptr);
    EXPECT_EQ(running(), menu) << "the closing tap pressed Start";
    EXPECT_EQ(dialogOver(&layer<MenuScene>()), nullptr) << "the closing tap pressed Start";
    run("key f1\nkey back\nframes 40\n");
    EXPECT_EQ(HelpScreen::find(menu), nullptr);
    EXPECT_EQ(dialogOver(&layer<MenuScene>()), nullptr) << "the closing Back asked to leave";
    run("key f1\nframes 1\nkey f1\nframes 1\n");
    EXPECT_EQ(HelpScreen::find(menu), nullptr) << "F1 closes it too";
}

// The list is read at leisure: over the mine the game pauses first, as P does, and the
// pause dialog stays once the list is closed.
TEST_F(DesktopControlsTest, HelpOverTheMinePausesTheClock) {
    startPlay();
    run("key f1\nframes 1\n");
    ASSERT_NE(HelpScreen::find(running()), nullptr);
    ASSERT_TRUE(play().isPauseGame());
    const auto before = play().getTimeGame();
    frames(180);
    EXPECT_EQ(play().getTimeGame(), before) << "the clock ran under the list";
    run("key space\nframes 40\n");
    EXPECT_EQ(HelpScreen::find(running()), nullptr);
    ASSERT_NE(dialogOver(&play()), nullptr);
    EXPECT_EQ(dialogOver(&play())->getKind(), kPopupPauseGame);
    run("key f1\nframes 1\n");
    int dialogs = 0;
    for (eng::Node* child : play().getChildren()) {
        dialogs += dynamic_cast<PopupGame*>(child) ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1) << "a second pause under the list";

    showScene(MenuScene::scene());
    run("key f1\nframes 1\n");
    ASSERT_NE(HelpScreen::find(running()), nullptr);
    run("key f1\nframes 1\n");
    EXPECT_EQ(HelpScreen::find(running()), nullptr) << "F1 closes it too";
}

} // namespace

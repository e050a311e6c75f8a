// The desktop's keys and gamepad buttons, played through the headless game's `key` and
// `pad` commands on the asset package: each one does what the touch or key it stands for
// does, no more; the focus ring's order over every screen and dialog, its shape around each
// face, and its Enter, which keeps the buttons' own gating; the help screen and its panel.
#include "GameFixture.h"
#include "StandInText.h"
#include "engine/Label.h"
#include "engine/RenderQueue.h"
#include "engine/Scale9Sprite.h"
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
#include "ui/RoundedBox.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The replies of level 1 played with `input` 31 frames in, after its fade.
std::string playedWith(const std::string& input) {
    // Each call plays a game of its own, so two replies differ only through `input`. The 45 frames
    // after it give a launched claw time to move before the state and the sounds are printed.
    HeadlessGame game;
    EXPECT_EQ(game.run("level 1\nframes 31\n" + input + "\nframes 45\nstate\nsounds\n"), 0)
        << game.err();
    return game.out();
}

// The whole printed state and the sounds are compared, not just whether the claw moves, so a key
// that did something besides launching would show up as a difference.
TEST(DesktopControlsLaunch, SpaceDownAndPadALaunchExactlyAsATapOnTheField) {
    // This test starts its own games instead of using the fixture below, so it has to look for the
    // asset package itself.
    if (!HeadlessGame::hasAssetPackage()) {
        GTEST_SKIP() << "the play scene measures itself on the asset package";
    }
    const std::string tapped = playedWith("tap 480 300");
    ASSERT_NE(tapped, playedWith("frames 1")) << "the tap must change something";
    for (const char* input : {"key space", "key down", "pad a", "pad down"}) {
        EXPECT_EQ(playedWith(input), tapped) << input;
    }
}

class DesktopControlsTest : public GameTest {
protected:
    DesktopControlsTest()
        : GameTest({.needsPackage =
                        "the buttons and the field measure themselves on the asset package"}) {}
    eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }
    // Finds the dialog by its tag among the layer's direct children, and gives null when none is
    // open. It returns one dialog at most, so the tests that look for a second one count the
    // children by type instead.
    PopupGame* dialogOver(eng::Node* layer) {
        return dynamic_cast<PopupGame*>(layer->getChildByTag(PopupGame::kTagPopupGame));
    }
    // A reference cannot say "not found", and a gtest ASSERT needs a function that returns void,
    // so a missing layer is reported by throwing. gtest turns the exception into a failure of the
    // running test.
    template <typename T> T& layer() {
        if (auto* found = running()->getChildOfType<T>()) {
            return *found;
        }
        throw std::runtime_error("the running scene lacks the layer asked for");
    }
    // Level 1 with `sticks` of dynamite held, its fade over.
    void startPlay(int sticks = 0, std::span<const Placement> layout = {}) {
        // The layout is set on every call, the empty default included, so that one given by an
        // earlier call does not carry over into this level.
        LevelGame::setLayoutForTesting(layout);
        run("dynamite " + std::to_string(sticks) + "\nlevel 1\nframes 31\n");
        // An ASSERT leaves only this helper: the failure is recorded, but the calling test goes on
        // with its next line.
        ASSERT_TRUE(GameScene::isPlayGame);
    }
    // A diamond straight below the reel, caught by a launch straight down.
    void catchDiamond(int sticks) {
        // Static, so the placements outlive this call and the span handed on to the level stays
        // valid.
        static const Placement kLayout[] = {still(kTargetDiamond, 469, 250)};
        startPlay(sticks, kLayout);
        // The claw swings during the frames startPlay() runs, so rope and hook are both turned
        // back to 0 just before the launch; at another angle the claw would miss the single
        // diamond.
        scene().getRope()->setRotation(0);
        scene().getHook()->setRotation(0);
        run("key space\n");
        mGame->runUntilClawTurnsBack();
        ASSERT_NE(scene().getTargetEate(), nullptr);
    }
    // The play scene's instance is cleared before another scene replaces it, so scene() is of use
    // again only after the next startPlay(). The frame at the end lets the new scene take over
    // before running() is read.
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
            // The buttons are named first and need no shop. A target that is no button is looked
            // up on the shop's desk, where layer() throws if the running scene is not the shop.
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
            // Heights grow upwards, so a list read from top to bottom has falling values.
            heights.push_back(target.bounds.origin.y + target.bounds.size.height / 2);
        }
        return heights;
    }
    int shownSticks() {
        int shown = 0;
        for (eng::Node* child : scene().getChildren()) {
            auto* icon = dynamic_cast<MButton*>(child);
            // The condition is a bool and adds 0 or 1. The null check comes first because most
            // casts here may fail: the play scene has other children than icons.
            shown += icon && icon->isVisible() && icon->getFrameNormal() == "dynamite.png";
        }
        return shown;
    }
    eng::Node* focused() {
        // A hidden ring counts as no focus, even if it still holds a target from before.
        FocusRing* ring = FocusRing::find(running());
        return ring && ring->isVisible() ? ring->getTarget() : nullptr;
    }
};

TEST_F(DesktopControlsTest, LaunchKeysDoNothingWhileADialogIsOpen) {
    startPlay();
    for (const char* opener : {"key p", "key back"}) {
        SCOPED_TRACE(opener);
        run(std::string(opener) + "\nframes 1\n");
        ASSERT_NE(dialogOver(&scene()), nullptr);
        // Each input gets one frame, so the four of them end about five frames after the dialog
        // opened, well inside its grow-in of 0.55 s, or 33 frames.
        for (const char* launch : {"key space", "key down", "pad a", "tap 480 300"}) {
            run(std::string(launch) + "\nframes 1\n");
            EXPECT_FALSE(scene().isMoveRope()) << launch << " during the grow-in";
        }
        // Forty more frames take the dialog past its grow-in, so the same inputs are now tried on
        // a dialog that answers to its buttons.
        frames(40);
        run("key space\nkey down\ntap 480 300\nframes 1\n");
        EXPECT_FALSE(scene().isMoveRope()) << "once the dialog has shown";
        run("key back\nframes 20\n");
        ASSERT_EQ(dialogOver(&scene()), nullptr);
    }
    // The same key must work once the dialogs are gone; otherwise the checks above would also pass
    // on a field that never takes a launch.
    run("key space\nframes 1\n");
    EXPECT_TRUE(scene().isMoveRope()) << "closed again, the field takes the launch";
}

TEST_F(DesktopControlsTest, ThrowKeysWithNothingCaughtThrowNothing) {
    // Two sticks are held, so an empty claw is the only thing that stands in the way of a throw.
    startPlay(2);
    for (const char* input : {"key up", "key d", "pad x"}) {
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 2) << input;
        EXPECT_FALSE(scene().isMoveRope()) << input << " is no launch";
    }
}

TEST_F(DesktopControlsTest, ThrowKeysWithNoStickHeldThrowNothing) {
    // The counterpart of the test above: here something is caught, but no stick is held. The count
    // must not fall below 0 and the catch must stay on the claw.
    catchDiamond(0);
    BaseTarget* caught = scene().getTargetEate();
    for (const char* input : {"key up", "key d", "pad x"}) {
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 0) << input;
        EXPECT_EQ(scene().getTargetEate(), caught) << input;
    }
}

TEST_F(DesktopControlsTest, ThrowKeysThrowOneStickPerCatchAsTheIconsDo) {
    for (const char* input : {"key up", "key d", "pad x"}) {
        SCOPED_TRACE(input);
        // Each key gets a fresh level with two sticks and a new catch, since a throw uses up both
        // a stick and the catch's one chance.
        catchDiamond(2);
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 1);
        EXPECT_EQ(shownSticks(), 1);
        // A stick is still left at this point, so it is the catch already thrown at, not an empty
        // stock, that has to stop the second throw.
        run(std::string(input) + "\nframes 1\n");
        EXPECT_EQ(GameScene::mCountBombGame, 1) << "one throw per catch";
    }
}

TEST_F(DesktopControlsTest, PauseKeysOpenThePauseDialogOnlyWhenNoneIsOpen) {
    for (const char* input : {"key p", "pad start"}) {
        SCOPED_TRACE(input);
        startPlay();
        run(std::string(input) + "\nframes 40\n");
        ASSERT_NE(dialogOver(&scene()), nullptr);
        EXPECT_EQ(dialogOver(&scene())->getKind(), kPopupPauseGame);
        EXPECT_TRUE(scene().isPauseGame());
        run(std::string(input) + "\nframes 1\n");
        // Counted by type over all children, because dialogOver() would find one dialog whether or
        // not a second lay beneath it.
        int dialogs = 0;
        for (eng::Node* child : scene().getChildren()) {
            dialogs += dynamic_cast<PopupGame*>(child) ? 1 : 0;
        }
        EXPECT_EQ(dialogs, 1) << "a second pause over the first";
    }
}

TEST_F(DesktopControlsTest, BackKeysCloseAShownDialogAndOpenThePauseOtherwise) {
    for (const char* input : {"key back", "key backspace", "pad b"}) {
        SCOPED_TRACE(input);
        startPlay();
        // The same key is pressed twice with opposite results: with no dialog it opens the pause,
        // and 40 frames later, with the grow-in over, it closes it. The 20 frames after that let
        // the dialog go away.
        run(std::string(input) + "\nframes 40\n");
        ASSERT_NE(dialogOver(&scene()), nullptr);
        run(std::string(input) + "\nframes 20\n");
        EXPECT_EQ(dialogOver(&scene()), nullptr);
        EXPECT_FALSE(scene().isPauseGame());
    }
}

TEST_F(DesktopControlsTest, EnterOnAFocusedDialogButtonWaitsForTheGrowInAsATapWould) {
    startPlay();
    // Only two frames have passed when Tab has shown the ring, so the focus already moves during
    // the grow-in; just the press has to wait.
    run("key p\nframes 1\nkey tab\nframes 1\n");
    PopupGame* dialog = dialogOver(&scene());
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(focused(), nullptr);
    EXPECT_EQ(focusTargets(running()).front().node, focused()) << "Resume is focused first";
    // These two presses bring the dialog to about its fourth frame of 33. They must be dropped,
    // not kept for later, since Resume would close the dialog once it had shown.
    for (const char* press : {"key enter", "pad a"}) {
        run(std::string(press) + "\nframes 1\n");
        EXPECT_EQ(dialogOver(&scene()), dialog) << press << " during the first 0.55 s";
    }
    frames(35); // 0.6 s in
    ASSERT_TRUE(dialog->isFinishedShow());
    run("key enter\nframes 20\n");
    EXPECT_EQ(dialogOver(&scene()), nullptr) << "Resume, once shown";
    EXPECT_FALSE(scene().isPauseGame());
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
    // The whole list is compared, so a button that is added, lost or moved in the order fails
    // here.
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
        // The dialog is added straight to the menu, without the button or key that opens it in
        // play. The expected names hold none of the menu's three buttons: an open dialog takes the
        // focus targets over.
        menu.addChild(PopupGame::create(d.kind));
        frames(40);
        EXPECT_EQ(focusNames(), d.names);
        // The dialog has to be gone before the next one is added, or the next round would find two
        // of them under the same layer.
        dialogOver(&menu)->hidePopupGame();
        frames(20);
    }

    showScene(PopupScene::scene(kPopupGameOver));
    EXPECT_EQ(focusNames(), std::vector<std::string>{"btn-0.png"});
    // The goal screen has no button to press, so it offers no focus target, while the game over
    // screen above has one.
    showScene(PopupScene::scene(kPopupGoalMoney));
    EXPECT_TRUE(focusTargets(running()).empty());
}

TEST_F(DesktopControlsTest, ExitQuestionReadsYesThenNoAndEnterPressesTheFocusedOne) {
    showScene(MenuScene::scene());
    run("key back\nframes 40\n");
    const std::vector<FocusTarget> targets = focusTargets(running());
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_LT(targets[0].bounds.origin.x, targets[1].bounds.origin.x) << "Yes left of No";
    // The first Tab shows the ring on Yes and the second moves it to No. Had the first one already
    // moved past Yes, Enter would meet the wrong button and the application would be asked to end.
    run("key tab\nkey tab\nkey enter\nframes 20\n");
    EXPECT_EQ(dialogOver(&layer<MenuScene>()), nullptr) << "No closes the question";
    EXPECT_FALSE(eng::Director::getInstance().isEndRequested());
}

TEST_F(DesktopControlsTest, ArrowsWrapAndTheFirstKeyOnlyShowsTheRing) {
    showScene(MenuScene::scene());
    const std::vector<FocusTarget> targets = focusTargets(running());
    ASSERT_EQ(targets.size(), 3u);
    // With no ring shown yet, Enter only brings it up on the first target. The steps below start
    // from that index 0.
    run("key enter\nframes 1\n");
    EXPECT_EQ(focused(), targets[0].node) << "shown, nothing pressed";
    const struct {
        const char* key;
        // The three targets form a circle: right goes from 0 to 1, down to 2, Tab wraps to 0, left
        // wraps back to 2 and up goes to 1. Right, down and Tab step forwards, left and up
        // backwards.
        std::size_t expected;
    } steps[] = {{"right", 1}, {"down", 2}, {"tab", 0}, {"left", 2}, {"up", 1}};
    for (const auto& step : steps) {
        run(std::string("key ") + step.key + "\nframes 1\n");
        EXPECT_EQ(focused(), targets[step.expected].node) << step.key;
    }
    // The steps end on index 1, so one more up returns to the start button at 0 before Enter
    // presses it.
    run("key up\nkey enter\nframes 40\n");
    EXPECT_EQ(layer<PopupScene>().getKind(), kPopupGoalMoney) << "Start, with no saved game";
}

TEST_F(DesktopControlsTest, ADialogOpenedByEnterTakesTheNextKeyToItsFirstButton) {
    showScene(MenuScene::scene());
    // Tab shows the ring on the first button and left wraps to the last, which opens the settings.
    // No frame runs between Enter and the next Tab, so the focus must cope with a dialog that
    // opened under it a moment ago.
    run("key tab\nframes 1\nkey left\nframes 1\nkey enter\nkey tab\nframes 1\n");
    ASSERT_NE(dialogOver(&layer<MenuScene>()), nullptr) << "Settings opened its dialog";
    EXPECT_EQ(focused(), focusTargets(running()).front().node) << "its close button";
    run("key tab\nframes 1\n");
    EXPECT_EQ(focused(), focusTargets(running())[1].node);
}

TEST_F(DesktopControlsTest, ShopArrowsMoveOverTheGoodsAndEnterPicksUpThenBuys) {
    // Enough money and no dynamite are set before the shop is created, so that the purchase below
    // cannot fail for want of money.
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
    // Starts at 2 because index 0 is the Next Level button and not a good, so the first pair
    // compared is goods 1 and 2 of the list.
    for (std::size_t i = 2; i < xs.size(); ++i) {
        EXPECT_LT(xs[i - 1], xs[i]) << "goods left to right";
    }
    // The goods on the desk are not assumed: the number is read from the name, so "good 3" without
    // its first five characters gives 3.
    const int good = std::stoi(names[1].substr(5));
    const int price = shop.getPrice(good);

    // The first right shows the ring on Next Level, and the second moves it to the first good.
    run("key right\nkey right\nframes 1\n");
    EXPECT_EQ(focused(), shop.getGoodSprite(good));
    run("key enter\nframes 1\n");
    EXPECT_EQ(shop.getSelection(), good) << "the first Enter picks the good up";
    EXPECT_EQ(GameScene::mScoreGame, 100000);
    // The gamepad's A follows the keyboard's Enter here, so both presses act on one and the same
    // selection.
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
    // The same way to the first good as in the test above, with Tab instead of the arrow. The
    // second Enter would buy the good if there were money for it.
    run("key tab\nkey tab\nkey enter\nkey enter\nframes 1\n");
    EXPECT_TRUE(shop.isGoodShown(good));
    EXPECT_EQ(GameScene::mScoreGame, 0);
}

TEST_F(DesktopControlsTest, HelpShowsOverAnyScreenAndTheKeyOrTapClosingItDoesNothingElse) {
    showScene(MenuScene::scene());
    eng::Scene* menu = running();
    run("key f1\nframes 1\n");
    ASSERT_NE(HelpScreen::find(menu), nullptr);
    // This point lies on the Start button beneath the list. The 40 frames give a press that
    // slipped through time to change the scene or open a dialog before the checks.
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
    ASSERT_TRUE(scene().isPauseGame());
    // The clock is read after the list is up, then again 180 frames, or three seconds, later; a
    // clock that still ran would have moved on by then.
    const auto before = scene().getTimeGame();
    frames(180);
    EXPECT_EQ(scene().getTimeGame(), before) << "the clock ran under the list";
    // Space would launch the claw on the open field. Here it only closes the list, and the pause
    // dialog it leaves behind must be the one that F1 opened.
    run("key space\nframes 40\n");
    EXPECT_EQ(HelpScreen::find(running()), nullptr);
    ASSERT_NE(dialogOver(&scene()), nullptr);
    EXPECT_EQ(dialogOver(&scene())->getKind(), kPopupPauseGame);
    // F1 now comes with the pause dialog already open, so the list has to show over it without
    // adding another.
    run("key f1\nframes 1\n");
    int dialogs = 0;
    for (eng::Node* child : scene().getChildren()) {
        dialogs += dynamic_cast<PopupGame*>(child) ? 1 : 0;
    }
    EXPECT_EQ(dialogs, 1) << "a second pause under the list";

    showScene(MenuScene::scene());
    run("key f1\nframes 1\n");
    ASSERT_NE(HelpScreen::find(running()), nullptr);
    run("key f1\nframes 1\n");
    EXPECT_EQ(HelpScreen::find(running()), nullptr) << "F1 closes it too";
}

// The controls list keeps every word it has always shown, on a panel framed as thick as the
// dialogs (40-point caps drawn at 0.6), with each key cap and text inside the frame and
// clear of each other, and each key's name inside its cap. The menu's buttons are each under
// the panel or beside it, never cut by its edge.
TEST_F(DesktopControlsTest, HelpIsAFramedPanelWithEveryKeyCapAndTextInsideItAndApart) {
    const ScopedStandInText measured;
    showScene(MenuScene::scene());
    // Taken before F1, so these are the targets of the bare menu and not of what the list puts
    // over it.
    const std::vector<FocusTarget> menuButtons = focusTargets(running());
    run("key f1\nframes 1\n");
    const HelpScreen* help = HelpScreen::find(running());
    ASSERT_NE(help, nullptr);
    const eng::Scale9Sprite* panel = help->getPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getFileName(), "Image/dialog-background.png");
    const eng::Rect frame = panel->getBoundingBox();
    // A cap's size on the screen is its inset times its scale: 40 points at 0.6 give 24.
    const float border = panel->getCapInsets().origin.x * panel->getCapScale().x;
    EXPECT_FLOAT_EQ(border, 24) << "every dialog's frame is 24 points thick";
    EXPECT_FLOAT_EQ(panel->getCapInsets().origin.y * panel->getCapScale().y, border);
    EXPECT_TRUE(eng::Rect(0, 0, 960, 640).containsPoint(frame.origin) &&
                eng::Rect(0, 0, 960, 640).containsPoint({frame.getMaxX(), frame.getMaxY()}))
        << "the panel fits the screen";

    constexpr float kMargin = 8;
    // Frame and margin together take 24 + 8 = 32 points from each side, so the room for the
    // contents is 64 points narrower and lower than the panel.
    const eng::Rect inside(frame.getMinX() + border + kMargin, frame.getMinY() + border + kMargin,
                           frame.size.width - 2 * (border + kMargin),
                           frame.size.height - 2 * (border + kMargin));
    // The boxes are not turned, so two opposite corners decide whether one lies in the other.
    auto within = [](const eng::Rect& outer, const eng::Rect& inner) {
        return outer.containsPoint(inner.origin) &&
               outer.containsPoint({inner.getMaxX(), inner.getMaxY()});
    };
    // One free side is enough, and boxes that just touch count as apart.
    auto apart = [](const eng::Rect& a, const eng::Rect& b) {
        return a.getMaxX() <= b.getMinX() || b.getMaxX() <= a.getMinX() ||
               a.getMaxY() <= b.getMinY() || b.getMaxY() <= a.getMinY();
    };
    ASSERT_EQ(menuButtons.size(), 3u);
    for (const FocusTarget& button : menuButtons) {
        EXPECT_TRUE(apart(button.face, frame) || within(frame, button.face))
            << "the panel's edge cuts " << dynamic_cast<MButton*>(button.node)->getFrameNormal();
    }
    std::vector<std::pair<std::string, eng::Rect>> items;
    std::set<std::string> words;
    // Cuts a text into lower-case words, so "Alt+Enter: full" adds "alt", "enter" and "full",
    // while "d-pad" stays one word. The space added to the text closes the last word. The words go
    // into `words` by reference, which the swaps further down rely on.
    auto addWords = [&words](const std::string& text) {
        std::string word;
        for (char c : text + ' ') {
            if (c == ' ' || c == '+' || c == ':' || c == ',' || c == '(' || c == ')') {
                if (!word.empty()) {
                    words.insert(word);
                }
                word.clear();
            } else {
                // std::tolower is undefined for negative values, which a plain char can hold, so
                // the character passes through unsigned char.
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
    };
    int caps = 0;
    for (eng::Node* child : help->getChildren()) {
        if (auto* label = dynamic_cast<eng::Label*>(child)) {
            items.emplace_back(label->getString(), label->getBoundingBox());
            addWords(label->getString());
        } else if (auto* cap = dynamic_cast<RoundedBox*>(child)) {
            ++caps;
            const eng::Rect box = cap->getBoundingBox();
            std::string name;
            for (eng::Node* part : cap->getChildren()) {
                if (auto* key = dynamic_cast<eng::Label*>(part)) {
                    name = key->getString();
                    const eng::Rect local = key->getBoundingBox();
                    // The label's box is relative to its cap, so the cap's origin is added before
                    // the two are compared.
                    const eng::Rect shown(box.origin.x + local.origin.x,
                                          box.origin.y + local.origin.y, local.size.width,
                                          local.size.height);
                    EXPECT_TRUE(within(box, shown)) << "\"" << name << "\" runs out of its cap";
                }
            }
            ASSERT_FALSE(name.empty()) << "a key cap without a name";
            items.emplace_back("[" + name + "]", box);
            // A key's name counts as words of the list too, so a key may move from the running
            // text onto a cap without being reported lost.
            addWords(name);
        }
    }
    EXPECT_GE(caps, 17);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& [content, box] = items[i];
        EXPECT_TRUE(within(inside, box)) << '"' << content << "\" runs into the frame";
        // Starting after i compares each pair once and never an item with itself.
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const eng::Rect& other = items[j].second;
            EXPECT_TRUE(apart(box, other))
                << '"' << content << "\" overlaps \"" << items[j].first << '"';
        }
    }
    // The list as it has always read, word for word.
    const char* kLines[] = {
        "Controls",
        "Space or Down: launch the claw",
        "Up or D: throw a stick of dynamite",
        "P: pause",
        "Escape or Backspace: back",
        "Tab or the arrows: move the focus over the buttons",
        "Enter: press the focused button (in the shop: pick up, then buy)",
        "F11 or Alt+Enter: full screen on and off",
        "F10: keep the picture's proportions on and off",
        "F12: save a screenshot",
        "Gamepad: A launches or presses, X throws dynamite",
        "B is back, Start pauses, d-pad and left stick move the focus",
        "Press any key or tap to close",
    };
    std::set<std::string> before;
    // addWords() can only fill `words`, so the set is lent out: the first swap puts the shown
    // words aside and leaves `words` empty for the old lines, and the second puts the shown words
    // back and leaves the old ones in `before`. The order of the words is not compared, and new
    // words are allowed.
    std::swap(before, words);
    for (const char* line : kLines) {
        addWords(line);
    }
    std::swap(before, words);
    for (const std::string& word : before) {
        EXPECT_TRUE(words.count(word)) << "the list lost \"" << word << '"';
    }
}

// What a node draws as solid quads, in design points.
class SolidQuads : public eng::RenderBackend {
public:
    void beginFrame(eng::Size) override {}
    void drawTexture(const eng::Texture2D&, const eng::Quad&, const eng::Quad&,
                     eng::Color4B) override {}
    // Only solid quads are kept. A ring drawn by textures or text would leave the list empty and
    // fail the count of quads in the test below.
    void drawSolid(const eng::Quad& corners, eng::Color4B) override { quads.push_back(corners); }
    void drawText(const eng::TextStyle&, const std::string&, const eng::Quad&,
                  eng::Color4B) override {}
    void endFrame() override {}
    std::vector<eng::Quad> quads;
};

// How far `p` lies outside the rounded box `face` with corners of `corner` (negative inside).
float beyondRoundedBox(eng::Vec2 p, const eng::Rect& face, float corner) {
    const float halfWidth = face.size.width / 2;
    const float halfHeight = face.size.height / 2;
    // Both values are measured from the box that remains once the corner radius is taken off each
    // side. For a face of 100 by 60 at the origin with corners of 10, the point (110, 30) gives qx
    // = 20 and qy = -20, and the result is 20 - 10 = 10 points outside. The square's corner (100,
    // 60) gives 10 and 10, so about 14.1 - 10 = 4.1 outside.
    const float qx = std::abs(p.x - face.origin.x - halfWidth) - (halfWidth - corner);
    const float qy = std::abs(p.y - face.origin.y - halfHeight) - (halfHeight - corner);
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           corner;
}

// The ring follows the focused face on the menu, the exit question and the settings: every
// point it draws lies in a band just outside the face's outline, a circle around a round
// button (never out at a square's corners) and, around a board, a box rounded about as much
// as the board's picture is (neither square nor a pill).
TEST_F(DesktopControlsTest, FocusRingIsDrawnToTheFocusedFacesShape) {
    // The outer edge of the band, measured from the face: the gap, the ring's own thickness and a
    // rim on both of its sides.
    constexpr float kReach = FocusRing::kMargin + FocusRing::kThickness + 2 * FocusRing::kRim;
    int round = 0;
    int boards = 0;
    auto checkEveryTarget = [&](const char* screen) {
        const std::vector<FocusTarget> targets = focusTargets(running());
        ASSERT_FALSE(targets.empty()) << screen;
        // Tab is pressed as many times as there are targets, so the set reaches their number only
        // if each press lands on a different one.
        std::set<const eng::Node*> ringed;
        for (std::size_t step = 0; step < targets.size(); ++step) {
            run("key tab\nframes 1\n");
            FocusRing* ring = FocusRing::find(running());
            ASSERT_NE(ring, nullptr) << screen;
            const auto on = std::find_if(targets.begin(), targets.end(), [ring](const auto& t) {
                return t.node == ring->getTarget();
            });
            ASSERT_NE(on, targets.end()) << screen;
            const FocusTarget& target = *on;
            ringed.insert(target.node);
            const std::string name = dynamic_cast<MButton*>(target.node)->getFrameNormal();
            SCOPED_TRACE(std::string(screen) + ": " + name);
            eng::RenderQueue queue;
            // The ring is visited by itself, with a default transform and full opacity, so the
            // quads hold nothing else of the scene.
            ring->visit(queue, {}, 255);
            SolidQuads drawn;
            queue.flush(drawn);
            ASSERT_GE(drawn.quads.size(), 40u) << "a ring drawn of a few bars is square";

            const eng::Rect face = target.face;
            // Equal sides, to within half a point, mark a round button. With a corner of half the
            // width the rounded box becomes a circle, so the same distance function serves both
            // shapes.
            const bool isRound = std::abs(face.size.width - face.size.height) < 0.5f;
            const float corner = target.cornerRadius;
            if (isRound) {
                ++round;
                EXPECT_FLOAT_EQ(corner, face.size.width / 2);
            } else {
                ++boards;
                const float shorter = std::min(face.size.width, face.size.height);
                // For a board 60 points high the corner has to lie between 12 and 24; 0 would be
                // square and 30 a pill.
                EXPECT_GE(corner, 0.2f * shorter) << "rounded like the board";
                EXPECT_LE(corner, 0.4f * shorter) << "rounded like the board, not a pill";
            }
            for (const eng::Quad& quad : drawn.quads) {
                for (const eng::Vec2& p : quad) {
                    const float beyond = beyondRoundedBox(p, face, corner);
                    // Half a point is allowed at either edge of the band, since straight quads can
                    // only follow a curve closely.
                    EXPECT_GE(beyond, FocusRing::kMargin - 0.5f)
                        << "the ring covers the face at (" << p.x << ", " << p.y << ")";
                    EXPECT_LE(beyond, kReach + 0.5f)
                        << "the ring strays from the face at (" << p.x << ", " << p.y << ")";
                }
            }
        }
        EXPECT_EQ(ringed.size(), targets.size()) << screen << ": Tab goes over every button";
    };
    showScene(MenuScene::scene());
    checkEveryTarget("menu");
    // Back opens the exit question on the bare menu. The next Back closes it again, and only after
    // that does the tap reach the settings button.
    run("key back\nframes 40\n");
    checkEveryTarget("exit question");
    run("key back\nframes 40\ntap 908 588\nframes 40\n");
    checkEveryTarget("settings");
    EXPECT_GE(round, 5) << "the menu's corner buttons, the settings' sound, leaderboard, close";
    EXPECT_GE(boards, 6) << "Play, Yes and No, the settings' three boards";
}

} // namespace

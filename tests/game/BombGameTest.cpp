// The dynamite stock of the top bar, built on the running play layer of the headless game
// with the real frames of the asset package.
#include "gameplay/BombGame.h"

#include "GameFixture.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "targets/BaseTarget.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Stocks made here are extra ones on the running scene, and the tests look at their icons
// directly. The held count is the static GameScene::mCountBombGame, shared by the scene and the
// stocks, so tests set it themselves rather than rely on what it was.
class BombGameTest : public GameTest {
protected:
    BombGameTest()
        : GameTest({.needsPackage = "the stock's icons are frames of the asset package"}) {}
    // A new stock on the play layer, built as the play scene builds its own.
    static BombGame* newStock() {
        // The callback captures nothing and asks for scene() when a stick is tapped, then hands
        // the throw to the play scene.
        return BombGame::create(
            {.layer = &scene(), .events = scene().getPlayEvents(), .onTapStick = [] {
                 scene().handleThrowBomb();
             }});
    }
    // A new stock on the play layer, showing `held` sticks as the play scene would.
    BombGame* stockWith(std::int32_t held) {
        BombGame* stock = newStock();
        scene().addChild(stock);
        // The count is set before it is shown, because showing can also change it: 7 held becomes
        // 4.
        GameScene::mCountBombGame = held;
        stock->showCountBombActive(GameScene::mCountBombGame);
        return stock;
    }
    // Places 1 to `count` show at their places; the others are hidden and parked.
    static void expectShown(const BombGame* stock, int count) {
        // Places count from 1, not 0. Visibility and position are checked separately, so an icon
        // that is hidden but not parked fails too.
        for (int place = 1; place <= BombGame::kCountPlace; ++place) {
            const MButton* icon = stock->getButtonBomb(place);
            const bool shown = place <= count;
            EXPECT_EQ(icon->isVisible(), shown) << "place " << place;
            EXPECT_EQ(icon->getPosition(),
                      shown ? stock->positionOfPlace(place) : BombGame::kPositionHidden)
                << "place " << place;
        }
    }
};

TEST_F(BombGameTest, BuildsHiddenIconsAndStickOnThePlayLayer) {
    // The stock is neither added to the scene nor given a count, so the checks see what create()
    // does alone.
    BombGame* stock = newStock();
    expectShown(stock, 0);
    for (int place = 1; place <= BombGame::kCountPlace; ++place) {
        const MButton* icon = stock->getButtonBomb(place);
        EXPECT_EQ(icon->getParent(), &scene());
        EXPECT_EQ(icon->getSprite()->getFrameName(), "dynamite.png");
        EXPECT_EQ(icon->getFrameTouch(), "");
        EXPECT_FLOAT_EQ(icon->getSprite()->getScaleX(), 0.35f);
        EXPECT_EQ(icon->getPriority(), MButton::kPriorityDefault);
    }
    const eng::Sprite* fly = stock->getSpriteBombFly();
    EXPECT_EQ(fly->getParent(), &scene());
    EXPECT_FALSE(fly->isVisible());
    EXPECT_EQ(fly->getPosition(), BombGame::kPositionHidden);
    EXPECT_EQ(fly->getAnchorPoint(), eng::Vec2(1, 1));
    EXPECT_FLOAT_EQ(fly->getScaleX(), 0.25f);
    // The icons and the flying stick are children of the play layer, so the stock itself has none.
    EXPECT_EQ(stock->getChildrenCount(), 0u);
}

TEST_F(BombGameTest, FourSticksShowAtTheirPlaces) {
    BombGame* stock = stockWith(4);
    expectShown(stock, 4);
    // Places stand 15 points apart from x 600 at one height; the tap tests below aim at the first
    // two, 600 and 615.
    const float xs[] = {600, 615, 630, 645};
    for (int place = 1; place <= BombGame::kCountPlace; ++place) {
        EXPECT_EQ(stock->getButtonBomb(place)->getPosition(), eng::Vec2(xs[place - 1], 533));
    }
}

TEST_F(BombGameTest, ShownCountIsTheHeldCountCutToFour) {
    struct Case {
        std::int32_t held;
        int shown;
        std::int32_t heldAfter;
    };
    // With 7 held, four icons show and the count itself is cut to 4. With -1 nothing shows, but
    // the count stays -1: the cut works only from above.
    const Case cases[] = {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}, {4, 4, 4}, {7, 4, 4}, {-1, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("held " + std::to_string(c.held));
        const BombGame* stock = stockWith(c.held);
        expectShown(stock, c.shown);
        EXPECT_EQ(GameScene::mCountBombGame, c.heldAfter);
    }
}

TEST_F(BombGameTest, ShowIndexBombIgnoresPlacesOutsideOneToFour) {
    // 0 and 5 lie just outside the valid places. Showing place 1 afterwards proves that the same
    // stock still reacts to a valid one.
    BombGame* stock = stockWith(0);
    stock->showIndexBomb(0);
    stock->showIndexBomb(5);
    expectShown(stock, 0);
    stock->showIndexBomb(1);
    expectShown(stock, 1);
}

TEST_F(BombGameTest, ThrowsHideTheRightmostIconFirst) {
    BombGame* stock = stockWith(3);
    // From three icons, the throws hide place 3, then 2, then 1.
    for (int left = 2; left >= 0; --left) {
        stock->hideBombThrow();
        expectShown(stock, left);
    }
    // One more throw with no icon left must change nothing.
    stock->hideBombThrow();
    expectShown(stock, 0);
}

TEST_F(BombGameTest, TapOnAnIconWithNothingOnTheClawIsSwallowedAndThrowsNothing) {
    BombGame* stock = stockWith(2);
    // The tap lands on place 1. Had it gone through to the play scene, the rope would be moving.
    run("tap 600 533\nframes 1\n");
    EXPECT_FALSE(scene().isMoveRope()) << "the icon claims the tap ahead of the play scene";
    EXPECT_EQ(GameScene::mCountBombGame, 2);
    expectShown(stock, 2);
}

TEST_F(BombGameTest, TapsOnTheIconsDuringOneCatchThrowOneStick) {
    const Placement layout[] = {still(kTargetDiamond, 469, 250)};
    // The layout has to be set before the level starts. The stock is built after that, on the
    // scene then running.
    LevelGame::setLayoutForTesting(layout);
    run("level 1\nframes 31\n");
    stockWith(2);
    // Rope and claw are set straight so that the drop meets the diamond whatever angle the swing
    // had reached.
    scene().getRope()->setRotation(0);
    scene().getHook()->setRotation(0);
    run("tap 480 300\n");
    mGame->runUntilClawTurnsBack();
    ASSERT_NE(scene().getTargetEate(), nullptr);

    // The first tap, on place 1, takes the count from 2 to 1; the second, at place 2's position,
    // comes during the same catch and must leave it at 1.
    run("tap 600 533\nframes 1\n");
    EXPECT_EQ(GameScene::mCountBombGame, 1);
    run("tap 615 533\nframes 1\n");
    EXPECT_EQ(GameScene::mCountBombGame, 1);
}

TEST_F(BombGameTest, BagStickWithTwoHeldFliesIntoPlaceThreeAndEndsTheCatch) {
    BombGame* stock = stockWith(2);
    scene().getRope()->setScaleY(3.0f); // ending the catch puts the rope back at rest
    // The count already includes the new stick while two icons show; the third appears only when
    // the stick lands.
    GameScene::mCountBombGame = 3;
    const eng::Vec2 claw = scene().getPosHook();
    stock->actionMoveBombEate(claw, 3);
    EXPECT_EQ(stock->getIndexBomb(), 3);
    const eng::Sprite* fly = stock->getSpriteBombFly();
    EXPECT_TRUE(fly->isVisible());
    EXPECT_EQ(fly->getPosition(), claw);

    frames(12); // 0.2 s: at the turning point
    EXPECT_NEAR(fly->getPositionX(), 315, 1e-3f);
    EXPECT_NEAR(fly->getPositionY(), 555, 1e-3f);
    // After 40 frames in all, the third icon is still hidden and the rope still stretched, so the
    // catch ends on landing and not at the start of the flight. By frame 44 both have changed.
    frames(28); // 0.67 s: still in the air
    expectShown(stock, 2);
    EXPECT_EQ(scene().getRope()->getScaleY(), 3.0f);

    frames(4);
    expectShown(stock, 3);
    EXPECT_FALSE(fly->isVisible());
    EXPECT_EQ(fly->getPosition(), BombGame::kPositionHidden);
    EXPECT_EQ(scene().getRope()->getScaleY(), GameScene::kScaleRopeRest);
}

TEST_F(BombGameTest, NoStickFliesWhenAllFourPlacesShow) {
    BombGame* stock = stockWith(4);
    // With no free place there is no target, and the position returned is the zero vector. The
    // index passed in is still stored, though no flight starts.
    EXPECT_EQ(stock->getPosBombMoveTo(), eng::Vec2());
    stock->actionMoveBombEate({400, 300}, 5);
    EXPECT_EQ(stock->getIndexBomb(), 5);
    EXPECT_FALSE(stock->getSpriteBombFly()->isVisible());
    EXPECT_EQ(stock->getSpriteBombFly()->getNumberOfRunningActions(), 0u);
}

TEST_F(BombGameTest, StopActionBombLeavesTheStickWhereItIs) {
    BombGame* stock = stockWith(1);
    GameScene::mCountBombGame = 2;
    stock->actionMoveBombEate({400, 300}, 2);
    // Six frames are 0.1 s, well inside the flight.
    frames(6);
    stock->stopActionBomb();
    const eng::Vec2 frozen = stock->getSpriteBombFly()->getPosition();
    // Sixty frames outlast a whole flight, which lands within 44, so an action still running would
    // have moved the stick and shown place 2.
    frames(60);
    EXPECT_EQ(stock->getSpriteBombFly()->getPosition(), frozen);
    EXPECT_TRUE(stock->getSpriteBombFly()->isVisible());
    expectShown(stock, 1);
    EXPECT_EQ(GameScene::mCountBombGame, 2);
}

} // namespace

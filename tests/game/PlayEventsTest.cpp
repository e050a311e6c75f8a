// What the play scene's children report (the end of the money's flight, of a bag's stick,
// of the drink's show, of a barrel's blast) and when the play scene acts on it: in the frame
// the animation ended, ahead of that frame's swing, and not at all once the play layer has
// been let go. Played through the headless game on real frames of the asset package.
#include "PlayFixture.h"
#include "gameplay/BombGame.h"
#include "gameplay/PlayerMiner.h"
#include "targets/TntTarget.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

class PlayEventsTest : public PlayFixture {
protected:
    // How far the rope's angle is from a whole degree. A catch that ends puts the rope at a
    // whole angle; each frame of swing turns it by 94/60 degrees, 0.43 from a whole one.
    static float offWhole(float degrees) { return std::abs(degrees - std::round(degrees)); }
    int explosionSounds() {
        int count = 0;
        for (const eng::AudioCall& call : audio().takeCalls()) {
            count += call.kind == eng::AudioCall::Kind::Play && call.file == "sound/explosive.wav";
        }
        return count;
    }
};

// Each way a catch ends: something starts it, and something shows the frame it ended in.
struct Ending {
    std::string name;
    std::function<void()> start;
    std::function<bool()> ended;
};

TEST_F(PlayEventsTest, TheSwingStartsAgainInTheFrameTheCatchEnds) {
    const Placement nugget[] = {still(kTargetGoldTiny, 469, 200)};
    BombGame* stock = nullptr;
    PlayerMiner* miner = nullptr;
    const Ending endings[] = {
        {"the money lands",
         [&] {
             launchAt(0);
             runUntil([] { return scene().isCollectTarget(); }, HeadlessGame::kFramesClawHome,
                      "the nugget to reach the top");
         },
         [] {
             return GameScene::mScoreGame != 0;
         }},
        {"a bag's stick lands on the top bar",
         [&] {
             stock = BombGame::create(
                 {.layer = &scene(), .events = scene().getPlayEvents(), .onTapStick = [] {
                  }});
             scene().addChild(stock);
             GameScene::mCountBombGame = 1;
             stock->actionMoveBombEate(scene().getPosHook(), 1);
         },
         [&] {
             return !stock->getSpriteBombFly()->isVisible();
         }},
        {"the drink's show is over",
         [&] {
             miner = PlayerMiner::create(
                 {.layer = &scene(), .events = scene().getPlayEvents(), .claw = scene().getHook()});
             scene().addChild(miner);
             miner->actionStrong(scene().getPosHook());
         },
         [&] {
             return !miner->getSpriteStrength()->isVisible();
         }},
    };
    for (const Ending& ending : endings) {
        SCOPED_TRACE(ending.name);
        restart();
        playLayout(nugget);
        ending.start();
        runUntil(ending.ended, 120, ending.name);
        EXPECT_FALSE(scene().isCollectTarget());
        EXPECT_EQ(scene().getTargetEate(), nullptr);
        EXPECT_TRUE(scene().isRotateRope());
        EXPECT_EQ(scene().getRope()->getScaleY(), GameScene::kScaleRopeRest);
        EXPECT_GT(offWhole(scene().getRope()->getRotation()), 0.4f)
            << "the new swing's first step comes in the same frame, at "
            << scene().getRope()->getRotation();
    }
}

// The bottle's flight holds the miner it calls back into: taken off the layer in the middle
// of the show, the miner still stands again at its end, and the catch ends.
TEST_F(PlayEventsTest, AMinerTakenAwayMidShowStillEndsTheDrinksShow) {
    const Placement nugget[] = {still(kTargetGoldTiny, 469, 200)};
    playLayout(nugget);
    eng::RefPtr<PlayerMiner> miner = PlayerMiner::create(
        {.layer = &scene(), .events = scene().getPlayEvents(), .claw = scene().getHook()});
    scene().addChild(miner.get());
    miner->actionStrong(scene().getPosHook());
    eng::RefPtr<eng::Sprite> bottle = miner->getSpriteStrength();
    run("frames 10\n");
    miner->removeFromParent();
    miner.reset();
    ASSERT_TRUE(bottle->isVisible());
    scene().getRope()->setScaleY(3.0f); // ending the catch puts the rope back at rest
    runUntil([&] { return !bottle->isVisible(); }, 60, "the drink's show to end");
    EXPECT_EQ(scene().getRope()->getScaleY(), GameScene::kScaleRopeRest);
}

// The outgoing play scene goes on running through the fade to the menu, with a barrel's
// blast still under way: its end reaches nobody, and the chain stops there.
TEST_F(PlayEventsTest, ABlastThatEndsAfterTheGameWasSavedAndLeftSetsOffNoMoreBarrels) {
    const Placement chain[] = {tnt(250, 300), tnt(300, 300)};
    playLayout(chain);
    auto* first = dynamic_cast<TntTarget*>(scene().getArrTargetAll()[0]);
    ASSERT_NE(first, nullptr);
    first->enableBombExplode();
    scene().handleBombExplode();
    ASSERT_EQ(explosionSounds(), 1);
    run("frames 10\nsave\nframes 1\n");
    ASSERT_EQ(GameScene::running(), nullptr);
    ASSERT_TRUE(eng::Director::getInstance().isInTransition());
    const int fade = runUntil([] { return !eng::Director::getInstance().isInTransition(); }, 60,
                              "the fade to the menu to end");
    ASSERT_GT(fade, 11) << "the blast (22 frames) ends while the play scene still runs";
    EXPECT_EQ(explosionSounds(), 0);
}

} // namespace

// Autoplayer: plays the game through the input a person has. Once per frame it looks at
// the screen that is showing (the menu and its dialogs, the cut-scenes, the field with its
// rope and targets, the shop's goods and prices, read through the screens' const getters)
// and queues taps and the Back key on the Director, never touching the game's values
// itself. While it plays, an open dialog (the pause menu too) is closed again. From the menu it
// starts a new game, plays every level for money per second (dynamite for a catch not worth its
// reel time, clear of barrels that would blow up valuables), shops between levels and goes on to
// the end of the game.
//
// Call order: step() once per frame, before the frame's mainLoop runs (the Director's
// before-frame callback, or the headless driver's `autoplay on`). Used by the driver, the
// window's --autoplay and the whole-game proof, which reads records().
#pragma once

#include "autoplay/FieldPlanner.h"
#include "engine/Geometry.h"

#include <cstdint>
#include <vector>

namespace eng {
class Scene;
}
class GameScene;
class PopupGame;
class ShopScene;

class Autoplayer {
public:
    // One level as it was played.
    struct LevelRecord {
        int level = 0;
        int goal = 0;
        int moneyAtStart = 0;
        int moneyAtEnd = 0;
        float secondsToGoal = -1; // -1: the goal was not reached
        // Until the money earned in this level alone made up the step from the previous
        // level's goal to this one's; -1: it never did.
        float secondsToStep = -1;
        int launches = 0;
        int catches = 0; // catches brought to the top
        int dynamiteUsed = 0;
        bool passed = false;
    };

    // Queues this frame's input; call before the frame runs.
    void step();

    // Every level played so far, in order; the last one is still being played while the
    // play scene runs.
    const std::vector<LevelRecord>& records() const { return mRecords; }
    // The last game ended on the win cut-scene or the game-over one.
    bool hasWon() const { return mWon; }
    bool hasLost() const { return mLost; }

private:
    void playMenu();
    void answerDialog(const PopupGame& dialog);
    void playCutScene(const eng::Scene& scene);
    void playField(const GameScene& play);
    void playShop(const ShopScene& shop);
    void aimAndLaunch(const GameScene& play);
    void considerDynamite(const GameScene& play);
    void trackLevel(const GameScene& play);
    void closeLevel();

    FieldRules rulesOf(const GameScene& play) const;
    std::vector<FieldTarget> fieldOf(const GameScene& play) const;
    // The next good worth buying, or 0 for none.
    std::int32_t goodToBuy(const ShopScene& shop) const;
    void tap(eng::Vec2 point);
    void pressBack();

    std::vector<LevelRecord> mRecords;
    const eng::Scene* mScene = nullptr; // the screen seen last frame
    int mFramesOnScreen = 0;
    int mFramesSinceInput = 0;
    bool mLevelOpen = false;
    bool mWon = false;
    bool mLost = false;

    // The field: the launch planned for this swing and the catch being reeled in.
    int mPlannedTarget = -1;
    int mPlanFrames = 0; // frames since the plan was made
    int mPlanWait = 0;
    float mPlanRate = 0;
    float mExpectedRate = 0; // money per second the field has been paying
    float mLastScale = 0;
    bool mThrownAtCatch = false;
    bool mWasCollecting = false;
    int mLastDynamite = 0;
    int mPlayFrames = 0;
};

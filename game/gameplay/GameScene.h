// GameScene: the play scene, and the game-wide values carried from level to level (level,
// money, dynamite, whether a play scene is the running screen). The shop, the cut-scenes
// and the dialogs read and write those values directly.
//
// One play layer exists at a time, reached through running(); a new one is made for every
// level by createScene or createDemoScene. It builds the play screen, runs the rope's swing,
// launch and reel-in each frame, takes the player's taps and the Back key, and pauses and
// resumes everything.
//
// What the children report. The layer owns a queue of PlayEvents and hands it to the
// children it builds; their animations post to it when they end, and the layer acts on the
// events at the start of its frame step (actOnPlayEvents), oldest first:
//   AmountLanded    the layer's own flying amount reached the money: setLabelMoney.
//   StickStored     BombGame, a bag's stick landed on the top bar: finishedEateTarget.
//   StrengthShown   PlayerMiner, the drink's show is over: finishedEateTarget.
//   StickBlasted    PlayerMiner, the thrown stick went off at the claw:
//                   handleBombDestroyTarget, then setSpeedHookMoveBackNoItem.
//   BarrelBlastOver TntTarget, a blast is over: handleBombExplode, the next barrel's turn.
// Animations step before the frame step in each frame, so an event is acted on in the frame
// it was posted, before the rope moves. Once let go (clearInstance), the layer's queue is
// closed and what its children still post is dropped.
#pragma once

#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"
#include "engine/Sprite.h"
#include "engine/Value.h"
#include "gameplay/Boosts.h"
#include "gameplay/PlayEvents.h"
#include "gameplay/PlayLimits.h"

#include <cstdint>
#include <optional>
#include <string>

class BaseTarget;
class BombGame;
class Hook;
class LevelGame;
class PlayerMiner;

class GameScene : public eng::Layer {
public:
    static std::int32_t mIndexLevelGame; // current level, 1 to 45
    static std::int32_t mScoreGame;      // money the player holds
    static std::int32_t mCountBombGame;  // dynamite sticks held, at most 4
    static bool isPlayGame;              // a play scene is the running screen

    // Geometry of the play screen, in design points.
    static constexpr eng::Vec2 kPositionMiner = {495, 560};
    static constexpr eng::Vec2 kPositionRope = {469, 543}; // the miner's reel
    static constexpr float kScaleRopeRest = 1.8f;
    static constexpr float kSpeedRotateRope = 94.0f;  // degrees per second
    static constexpr float kAngleTurnRope = 78.0f;    // the swing turns beyond +-78
    static constexpr float kSpeedMoveOutRope = 18.5f; // rope-scale units per second
    static constexpr float kSpeedMoveBackEmpty = 18.0f;
    static constexpr float kPriorityRope = 13;

    // The play layer made by the last createScene or createDemoScene, until clearInstance;
    // null otherwise. Never makes one.
    static GameScene* running();
    // Forgets the play layer (it lives on with its scene), closes its events and clears
    // isPlayGame.
    static void clearInstance();
    // Level 1, no money, no dynamite.
    static void resetNewGame();
    // A new engine scene holding a new play layer of the current level, built and running,
    // with `boosts` (those bought in the shop) for the level.
    static eng::Scene* createScene(const Boosts& boosts = {});
    // The play scene of `level` for the demo: a new game's money and dynamite, and nothing
    // read from or written to the saved game or the settings, no message to the host.
    static eng::Scene* createDemoScene(int level);

    GameScene();
    ~GameScene() override;
    const char* typeName() const override { return "GameScene"; }

    void initScene();
    void onEnter() override;
    void onExit() override;
    // The frame step: what the children reported (actOnPlayEvents), then the rope's swing and
    // the claw's way out and back.
    void update(float dt) override;
    // The queue the children post to; the tests hand it to the children they build.
    PlayEvents* getPlayEvents() const { return mEvents.get(); }

    void handlePauseGame();
    void handleUnpauseGame();
    // What the P key does: the pause dialog, unless a dialog is open already (the help
    // screen over the mine pauses this way so that the clock does not run under it).
    void pauseUnlessDialogOpen();

    // The level's boosts, whole or one at a time.
    const Boosts& getBoosts() const { return mBoosts; }
    void setBoosts(const Boosts& boosts) { mBoosts = boosts; }
    void setIsLuckyClover(bool value) { mBoosts.luckyClover = value; }
    void setIsIncreaseValueDiamond(bool value) { mBoosts.diamondPolish = value; }
    void setIsIncreaseRock(bool value) { mBoosts.rockBook = value; }
    void setIsBuyIncreaseSpeed(bool value) { mBoosts.strengthDrink = value; }
    void setIsFullIncreaseSpeed(bool value) { mBoosts.fullStrength = value; }
    bool isLuckyClover() const { return mBoosts.luckyClover; }
    bool isIncreaseValueDiamond() const { return mBoosts.diamondPolish; }
    bool isIncreaseRock() const { return mBoosts.rockBook; }
    bool isBuyIncreaseSpeed() const { return mBoosts.strengthDrink; }
    bool isFullIncreaseSpeed() const { return mBoosts.fullStrength; }
    // The claw's position in the layer's coordinates.
    eng::Vec2 getPosHook() const;

    // The rope: swing, launch and reel-in.
    void handleRotateRope(float dt);
    void hanldeMoveRope(float dt);
    // The claw where it is now against the live targets: the first, in list order, that a
    // test point touches (see BaseTarget::isTouchedBy), caught; null when none is touched.
    BaseTarget* checkHookCollideTarget();
    // The same target without catching it: the test alone.
    BaseTarget* firstTouchedTarget() const;
    void moveTargetFollowHook(eng::Vec2 point);
    void randomInitialAngleRope();
    // Ends the catch that has been collected and starts a new swing.
    void finishedEateTarget();
    // Takes a target out of play (hidden, parked, off the live list unless a barrel).
    void handleDestroyTarget(BaseTarget* target);
    void setSpeedHookMoveBackNoItem() { mVelocityMoveBackRope = kSpeedMoveBackEmpty; }
    // Dynamite: a tap on a stick icon throws one at the caught target, once per catch; the
    // miner's stick landing destroys the target and opens the claw.
    void handleThrowBomb();
    void handleBombDestroyTarget();
    // The chain reaction of exploding barrels: at most one barrel goes off per call, and
    // each blast calls this again until no barrel is left to set off. A blast that reaches
    // the target on the claw on its way up destroys it as a stick does: nothing is earned
    // and the claw comes home empty at kSpeedMoveBackEmpty. A catch being collected at the
    // top has left the field and is out of reach.
    void handleBombExplode();
    // The saved game, "game_data.plist" in the writable directory.
    static std::string savedGamePath();
    // The two kinds of saved game, each with its stored flag (stored::kBetweenLevelsSaved,
    // stored::kMidLevelSaved; platform/StoredKeys.h holds every key of the file and flags).
    enum class SavedGameKind { None, BetweenLevels, MidLevel };
    struct SavedGame {
        SavedGameKind kind = SavedGameKind::None;
        eng::ValueMap values;
    };
    // The file's values when it holds a saved game of `kind` that a resume can play: a
    // dictionary whose level is 1 to 45 (1 to 44 between levels, as the shop adds 1). None
    // otherwise (missing, not a regular file, damaged, another level), and a line on the log
    // says why. Never opens anything but a regular file.
    static std::optional<eng::ValueMap> readSavedGame(SavedGameKind kind);
    // The saved game the stored flags offer (the shop's flag first), read by readSavedGame.
    // A flag whose file holds no such game is no saved game: both flags are cleared and
    // stored. What the main menu's start, the load dialog and its Resume go by.
    static SavedGame offeredSavedGame();
    // Puts level, money and dynamite of a saved game into the game-wide values, as Resume and
    // the start of a resumed level do.
    static void loadValueStatic(const eng::ValueMap& save);
    // Resume: the offered saved game's values put into the game-wide values, and the screen
    // it resumes on, not yet shown (the shop, or the goal screen that starts the saved level).
    // Null, with nothing changed, when no saved game is on offer.
    static eng::Scene* resumeOfferedSavedGame();
    // Money and sticks as a saved game holds them, kept within what the game can hold
    // (play::kMaxMoney, four sticks); the level as it holds it (check it with readSavedGame
    // first).
    static int savedMoney(const eng::ValueMap& save);
    static int savedCountBomb(const eng::ValueMap& save);
    static int savedLevel(const eng::ValueMap& save);
    // The between-levels save, written when a level 1 to 44 is passed. A write that fails
    // is put on the log, and the shop's flag stays as it was.
    void saveDataForShopScene();
    // The mid-level save of the pause dialog's Save Game. On failure (put on the log too) the
    // previous file and the stored flag are as they were, and the result says why.
    eng::WriteResult saveGame();
    // Puts a mid-level save (checked by readSavedGame) back over the freshly built level.
    void loadGame(const eng::ValueMap& save);
    // Stores money as stored::kHighScore when it beats it; a write that fails is put on the
    // log.
    static void storeHighScore(int money);
    // Puts a game that ended (lost, or won after the last level) on this machine's best
    // scores board (BestScores); a write that fails is put on the log.
    static void recordFinishedGame(int money, int level);

    // Money, timer and the top bar.
    void initLabelGame();
    // A caught target has reached the top: turns it into what it is worth (asked once).
    void showAddScoreMoney();
    void setLabelMoney();
    void handleEateMoney(float dt);
    void scheduleTimerGame(float dt);
    void handleFinishTimer();

    // Read access for the automation reports and the tests.
    eng::Sprite* getRope() const { return mRope; }
    PlayerMiner* getPlayerMiner() const { return mPlayerMiner; }
    Hook* getHook() const { return mHook; }
    BaseTarget* getTargetEate() const { return mTargetEate; }
    eng::Sprite* getLayerWarningTime() const { return mLayerWarningTime; }
    const eng::RefVector<BaseTarget>& getArrTargetLive() const { return mArrTargetLive; }
    const eng::RefVector<BaseTarget>& getArrTargetAll() const { return mArrTargetAll; }
    bool isRotateRope() const { return mIsRotateRope; }
    bool isMoveRope() const { return mIsMoveRope; }
    bool isMoveBackRope() const { return mIsMoveBackRope; }
    bool isCollectTarget() const { return mIsCollectTarget; }
    bool isRotateIncrease() const { return mIsRotateIncrease; }
    bool isRotateDecrease() const { return mIsRotateDecrease; }
    bool isPauseGame() const { return mIsPauseGame; }
    std::int32_t getTimeGame() const { return mTimeGame; }

private:
    // The scene holding a new play layer of the current level, built and running.
    static eng::Scene* buildScene(const Boosts& boosts);
    static GameScene* createGameScene();
    static eng::RefPtr<GameScene> instance;

    // Acts on every event the children have posted, oldest first, including those posted
    // while acting; called first thing in the frame step.
    void actOnPlayEvents();
    void actOn(PlayEvent event);

    // The tap step: launches the claw when it rests. Reads neither argument (the launch
    // keys call it with none).
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    // The keys as Controls reads them. Back: the dialog's close or the pause. With no dialog
    // open, DropClaw launches (the tap step), Dynamite throws a stick (a tap on a shown stick
    // icon) and Pause pauses (the pause button).
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    // Some stick icon is on the top bar, where a tap could throw it.
    bool isStickShown() const;
    // The claw's point for rope scale `scale` along the launch direction.
    eng::Vec2 pointOnRope(float scale) const;
    void placeHookAtRest(float angle);
    // The claw of a mid-level save that was out when the game was saved.
    void restoreClawOut(const eng::ValueMap& save);
    void stopSound(unsigned& id);

    eng::RefPtr<PlayEvents> mEvents = PlayEvents::create();
    LevelGame* mLevelGame = nullptr;
    PlayerMiner* mPlayerMiner = nullptr;
    eng::Sprite* mRope = nullptr;
    eng::RefPtr<eng::EventListenerTouchOneByOne> mTouchListener;
    eng::RefPtr<eng::EventListenerKeyboard> mKeyListener;
    bool mIsRotateRope = true;
    bool mIsMoveRope = false;
    bool mIsRotateIncrease = true;
    bool mIsRotateDecrease = false;
    bool mIsMoveBackRope = false;
    bool mIsCollectTarget = false;
    bool mIsCanThrowBomb = false;
    Boosts mBoosts;
    bool mIsPauseGame = false;
    Hook* mHook = nullptr;
    BombGame* mBombGame = nullptr;
    float mLengthRope = 0;
    float mRotationRope = 0;
    float mSinRotationRope = 0;
    float mCosRotationRope = 1;
    float mVelocityMoveBackRope = kSpeedMoveBackEmpty;
    BaseTarget* mTargetEate = nullptr;
    eng::RefVector<BaseTarget> mArrTargetLive;
    eng::RefVector<BaseTarget> mArrTargetAll;
    eng::Label* mLabelScore = nullptr;
    eng::Label* mLabelGoal = nullptr;
    eng::Label* mLabelTime = nullptr;
    eng::Label* mLabelLevel = nullptr;
    eng::Label* mLabelAddScore = nullptr;
    eng::Sprite* mLayerWarningTime = nullptr;
    std::int32_t mScoreShow = 0;
    std::int32_t mTimeGame = play::kSecondsPerLevel;
    unsigned mIdSoundLast10s = ~0u;
    unsigned mIdSoundPull = ~0u;
    // The value of the catch being collected, asked once when it reached the top.
    int mValueCollected = 0;
};

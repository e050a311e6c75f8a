#include "autoplay/Autoplayer.h"

#include "engine/Director.h"
#include "gameplay/GameScene.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "shop/ShopScene.h"
#include "targets/WalkingMouse.h"
#include "ui/Controls.h"
#include "ui/MButton.h"
#include "ui/MenuScene.h"
#include "ui/PopupGame.h"
#include "ui/PopupScene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
// Where a person taps, in design points.
constexpr eng::Vec2 kTapStart = {735, 310};
constexpr eng::Vec2 kTapNewGame = {357, 208}; // the load dialog's New Game
constexpr eng::Vec2 kTapField = {480, 300};
constexpr eng::Vec2 kTapDynamite = {600, 533};
constexpr eng::Vec2 kTapNextLevel = {855, 513};
// A screen is read once it has settled: its grow-in is over, its buttons are full size.
constexpr int kSettleFrames = 75;
// Input that has had no effect is sent again after this long.
constexpr int kRetryFrames = 60;
// One full swing, both ways: the moments a launch is chosen from.
constexpr int kSwingFrames = 200;
// A plan whose moment has passed this long ago (the window's frames are not all 1/60 s) is
// made again; an empty field is looked at again this often.
constexpr int kLateFrames = 10;
constexpr int kIdleFrames = 15;
// A throw: the miner's animation and the stick's flight before the claw lets go.
constexpr float kThrowSeconds = 0.7f;
// What a stick of dynamite is worth kept for later, in money.
constexpr float kStickWorth = 150;
// The money per second assumed before the field has paid anything.
constexpr float kFirstRate = 60;

eng::Vec2 worldOf(const eng::Node& node) {
    return node.getParent() ? node.getParent()->convertToWorldSpace(node.getPosition())
                            : node.getPosition();
}

// The first visible button of the screen, in drawing order, or null.
const MButton* firstButton(const eng::Node& node) {
    if (!node.isVisible()) {
        return nullptr;
    }
    if (auto* button = dynamic_cast<const MButton*>(&node)) {
        return button;
    }
    for (eng::Node* child : node.getChildren()) {
        if (const MButton* button = firstButton(*child)) {
            return button;
        }
    }
    return nullptr;
}

// A mouse's walk as it shows: where it started, where it turns, which way it faces.
void readWalk(const WalkingMouse& mouse, FieldTarget& target) {
    const eng::Vec2 start = mouse.getPosStart();
    const eng::Vec2 end = mouse.getPosEnd();
    const float span = end.x - start.x;
    if (std::abs(span) < 1.0f) {
        return;
    }
    const eng::Vec2 offset = target.centre - mouse.getPosition();
    target.walking = true;
    target.walkStart = start + offset;
    target.walkEnd = end + offset;
    target.walkSeconds = std::abs(span) * WalkingMouse::kTimeMovePerPoint;
    target.walkPhase = std::clamp((mouse.getPositionX() - start.x) / span, 0.0f, 1.0f);
    target.walkingOut = (mouse.getIndexScale() > 0) == (span > 0);
}

} // namespace

void Autoplayer::tap(eng::Vec2 point) {
    eng::Director& director = eng::Director::getInstance();
    director.queueTouch(eng::TouchPhase::Began, point);
    director.queueTouch(eng::TouchPhase::Ended, point);
    mFramesSinceInput = 0;
}

void Autoplayer::pressBack() {
    eng::Director& director = eng::Director::getInstance();
    const eng::KeyCode back = keyboardKeyFor(Control::Back);
    director.queueKey(back, true);
    director.queueKey(back, false);
    mFramesSinceInput = 0;
}

void Autoplayer::step() {
    eng::Director& director = eng::Director::getInstance();
    const eng::Scene* scene = director.getRunningScene();
    if (scene != mScene) {
        mScene = scene;
        mFramesOnScreen = 0;
    }
    ++mFramesOnScreen;
    ++mFramesSinceInput;
    const GameScene* play = scene ? scene->getChildOfType<const GameScene>() : nullptr;
    if (mLevelOpen && !play) {
        closeLevel();
    }
    if (!scene || director.isInTransition()) {
        return;
    }
    if (const PopupGame* dialog = PopupGame::openIn(*scene)) {
        answerDialog(*dialog);
    } else if (play) {
        playField(*play);
    } else if (const ShopScene* shop = scene->getChildOfType<const ShopScene>()) {
        playShop(*shop);
    } else if (scene->getChildOfType<const PopupScene>()) {
        playCutScene(*scene);
    } else if (scene->getChildOfType<const MenuScene>()) {
        playMenu();
    }
}

void Autoplayer::playMenu() {
    if (mFramesOnScreen >= kSettleFrames / 2 && mFramesSinceInput >= kRetryFrames) {
        mWon = false;
        mLost = false;
        tap(kTapStart);
    }
}

void Autoplayer::answerDialog(const PopupGame& dialog) {
    if (!dialog.isFinishedShow() || mFramesSinceInput < kRetryFrames / 2) {
        return;
    }
    // A new game from the menu; any other dialog is closed as the Back key closes it.
    if (dialog.getKind() == kPopupLoadResumeGame) {
        tap(kTapNewGame);
    } else {
        pressBack();
    }
}

void Autoplayer::playCutScene(const eng::Scene& scene) {
    const PopupScene* cut = scene.getChildOfType<const PopupScene>();
    if (cut->getKind() == kPopupWinGame) {
        mWon = true;
    }
    if (cut->getKind() == kPopupGameOver) {
        mLost = true;
    }
    if (mFramesOnScreen < kSettleFrames || mFramesSinceInput < kRetryFrames) {
        return;
    }
    // Shop Game after a passed level, Menu Game after a lost game; the win goes on alone.
    if (const MButton* button = firstButton(scene)) {
        tap(worldOf(*button));
    }
}

FieldRules Autoplayer::rulesOf(const GameScene& play) const {
    FieldRules rules;
    rules.ropeTop = GameScene::kPositionRope;
    rules.ropeUnit = play.getRope()->getContentSize().height;
    rules.restScale = GameScene::kScaleRopeRest;
    rules.speedOut = GameScene::kSpeedMoveOutRope;
    rules.swingSpeed = GameScene::kSpeedRotateRope;
    rules.swingTurn = GameScene::kAngleTurnRope;
    for (eng::Node* point : play.getHook()->getPointsCollide()) {
        rules.clawReach = std::max(rules.clawReach, -point->getPositionY());
        rules.clawHalfWidth = std::max(rules.clawHalfWidth, std::abs(point->getPositionX()));
    }
    static_cast<Boosts&>(rules) = play.getBoosts();
    rules.dynamite = GameScene::mCountBombGame;
    return rules;
}

std::vector<FieldTarget> Autoplayer::fieldOf(const GameScene& play) const {
    std::vector<FieldTarget> field;
    const eng::RefVector<BaseTarget>& all = play.getArrTargetAll();
    for (BaseTarget* target : play.getArrTargetLive()) {
        if (!target->isVisible() || target == play.getTargetEate()) {
            continue;
        }
        FieldTarget seen;
        seen.index = static_cast<int>(all.getIndex(target));
        seen.kind = target->getTypeTarget();
        seen.centre = worldOf(*target);
        seen.radius = target->getRadiusTarget();
        if (auto* mouse = dynamic_cast<const WalkingMouse*>(target)) {
            readWalk(*mouse, seen);
        }
        field.push_back(seen);
    }
    return field;
}

void Autoplayer::trackLevel(const GameScene& play) {
    if (!mLevelOpen) {
        mLevelOpen = true;
        LevelRecord record;
        record.level = GameScene::mIndexLevelGame;
        record.goal = LevelGame::getGoalMoneyWithLevel(record.level);
        record.moneyAtStart = GameScene::mScoreGame;
        mRecords.push_back(record);
        mLastDynamite = GameScene::mCountBombGame;
        mPlayFrames = 0;
        mWasCollecting = false;
        mPlannedTarget = -1;
        mPlanWait = 0;
        mExpectedRate = std::max(kFirstRate, mExpectedRate * 0.5f);
    }
    LevelRecord& record = mRecords.back();
    if (!play.isPauseGame()) {
        ++mPlayFrames;
    }
    if (record.secondsToGoal < 0 && GameScene::mScoreGame >= record.goal) {
        record.secondsToGoal = static_cast<float>(mPlayFrames) * kFrameSeconds;
    }
    const int step = record.goal - LevelGame::getGoalMoneyWithLevel(record.level - 1);
    if (record.secondsToStep < 0 && GameScene::mScoreGame - record.moneyAtStart >= step) {
        record.secondsToStep = static_cast<float>(mPlayFrames) * kFrameSeconds;
    }
    if (play.isCollectTarget() && !mWasCollecting) {
        ++record.catches;
    }
    mWasCollecting = play.isCollectTarget();
    if (GameScene::mCountBombGame < mLastDynamite) {
        record.dynamiteUsed += mLastDynamite - GameScene::mCountBombGame;
    }
    mLastDynamite = GameScene::mCountBombGame;
}

void Autoplayer::closeLevel() {
    mLevelOpen = false;
    LevelRecord& record = mRecords.back();
    record.moneyAtEnd = GameScene::mScoreGame;
    record.passed = record.moneyAtEnd >= record.goal;
}

void Autoplayer::playField(const GameScene& play) {
    trackLevel(play);
    if (play.isPauseGame()) {
        return;
    }
    if (play.isRotateRope() && !play.isCollectTarget()) {
        aimAndLaunch(play);
        mThrownAtCatch = false;
        mLastScale = play.getRope()->getScaleY();
        return;
    }
    mPlannedTarget = -1;
    mPlanWait = 0;
    if (play.isMoveBackRope() && play.getTargetEate()) {
        considerDynamite(play);
    }
    mLastScale = play.getRope()->getScaleY();
}

void Autoplayer::aimAndLaunch(const GameScene& play) {
    const FieldRules rules = rulesOf(play);
    // Without its picture the rope has no length to aim with.
    if (rules.ropeUnit <= 0) {
        return;
    }
    const FieldPlanner planner(rules);
    const std::vector<FieldTarget> field = fieldOf(play);
    const float angle = play.getRope()->getRotation();
    const float secondsLeft = static_cast<float>(play.getTimeGame()) + 0.5f;
    ++mPlanFrames;
    // Nothing was worth a launch: look again a little later rather than every frame.
    const bool idle = mPlannedTarget < 0 && mPlanWait < 0 && mPlanFrames < kIdleFrames;
    if (!idle && (mPlannedTarget < 0 || mPlanFrames > mPlanWait + kLateFrames)) {
        const LaunchChoice choice = planner.chooseLaunch(angle, play.isRotateIncrease(), field,
                                                         kSwingFrames, kFrameSeconds, secondsLeft);
        mPlanFrames = 0;
        mPlanWait = choice.waitFrames;
        mPlanRate = choice.rate;
        mPlannedTarget =
            choice.waitFrames < 0 ? -1 : field[static_cast<std::size_t>(choice.shot.target)].index;
    }
    if (mPlannedTarget < 0) {
        return;
    }
    // The tap is handled before this frame turns the rope, so the launch goes out at the
    // angle seen now: the moment the swing points squarely at the planned catch.
    const Shot now = planner.castAt(angle, field, 0);
    if (now.target >= 0 && now.certain && now.value > 0 && now.valueIfMissed >= 0 &&
        field[static_cast<std::size_t>(now.target)].index == mPlannedTarget &&
        now.totalSeconds() <= secondsLeft) {
        mExpectedRate = 0.7f * mExpectedRate + 0.3f * mPlanRate;
        mPlannedTarget = -1;
        ++mRecords.back().launches;
        tap(kTapField);
    }
}

void Autoplayer::considerDynamite(const GameScene& play) {
    const FieldRules rules = rulesOf(play);
    if (mThrownAtCatch || GameScene::mCountBombGame <= 0 || rules.ropeUnit <= 0) {
        return;
    }
    const FieldPlanner planner(rules);
    const float scale = play.getRope()->getScaleY();
    const float seen = (mLastScale - scale) / kFrameSeconds;
    const BaseTarget* caught = play.getTargetEate();
    const float speed = seen > 0.1f ? seen : planner.reelSpeedOf(caught->getTypeTarget());
    const float travel = scale - GameScene::kScaleRopeRest;
    const float remaining = travel / speed;
    const float empty = travel / GameScene::kSpeedMoveBackEmpty + kThrowSeconds;
    const float saved = remaining - empty;
    const float worth = planner.valueOf(caught->getTypeTarget());
    const float secondsLeft = static_cast<float>(play.getTimeGame());
    // Time is only worth money while the level lasts.
    const float usable = std::min(saved, std::max(0.0f, secondsLeft - empty));
    if (usable * mExpectedRate - worth > kStickWorth) {
        mThrownAtCatch = true;
        tap(kTapDynamite);
    }
}

std::int32_t Autoplayer::goodToBuy(const ShopScene& shop) const {
    const int level = GameScene::mIndexLevelGame;
    const int money = GameScene::mScoreGame;
    const int goal = LevelGame::getGoalMoneyWithLevel(level);
    const int nextGoal = LevelGame::getGoalMoneyWithLevel(level + 1);
    // Money beyond the goal just passed may be spent on what pays back within the next
    // level; money beyond the next goal as well may be spent on anything that helps.
    const int spare = money - goal;
    const int step = nextGoal - goal;
    const int sticks = GameScene::mCountBombGame;
    struct Wish {
        std::int32_t good;
        bool useful;
        float share; // of the spare money it may take when the next goal is not yet safe
    };
    const Wish wishes[] = {
        {ShopScene::kGoodStrengthDrink, true, 0.6f},
        {ShopScene::kGoodDynamite, sticks < 4, 0.5f},
        {ShopScene::kGoodDiamondPolish, level >= 2, 0.4f},
        {ShopScene::kGoodLuckyClover, true, 0.3f},
        {ShopScene::kGoodRockBook, true, 0.15f},
    };
    for (const Wish& wish : wishes) {
        const int price = shop.getPrice(wish.good);
        if (!wish.useful || !shop.isGoodShown(wish.good) || price > money) {
            continue;
        }
        const bool safe = money - price >= nextGoal;
        const bool cheapStick = wish.good == ShopScene::kGoodDynamite && price <= 200;
        const bool paysBack = static_cast<float>(price) <= wish.share * static_cast<float>(spare) &&
                              4 * price <= step &&
                              (wish.good != ShopScene::kGoodDynamite || cheapStick);
        if (safe || paysBack) {
            return wish.good;
        }
    }
    return 0;
}

void Autoplayer::playShop(const ShopScene& shop) {
    if (mFramesOnScreen < kSettleFrames / 2 || mFramesSinceInput < 8) {
        return;
    }
    const std::int32_t good = goodToBuy(shop);
    if (good == 0) {
        if (mFramesSinceInput >= kRetryFrames / 2) {
            tap(kTapNextLevel);
        }
        return;
    }
    // The first tap picks the good up, the second buys it.
    tap(worldOf(*shop.getGoodSprite(good)));
}

// The play scene's screen and its frame step. In order:
//   1. The game-wide values; the play screen's look: fonts, colours and places of the top
//      bar (namespace).
//   2. The one play layer and the scenes made from it (running to buildScene).
//   3. Building the screen and the top bar (initScene, initLabelGame).
//   4. Entering and leaving, the frame step and what the children reported, taps and keys
//      (onEnter to isStickShown).
//   5. Pause and resume (handlePauseGame to handleUnpauseGame).
//   6. The rope: the claw's place, the swing, the launch and reel-in, the hit test and the
//      catch on the claw (getPosHook to moveTargetFollowHook).
//   7. A catch at the top and what it pays; the money, the level's clock and its end
//      (showAddScoreMoney to handleFinishTimer).
//   8. Ending a catch, taking targets out of play, dynamite, the swing's first angle
//      (finishedEateTarget to randomInitialAngleRope).
// The saved game is in GameSceneSavedGame.cpp, the barrels' chain in GameSceneBombExplode.cpp.
#include "gameplay/GameScene.h"

#include "app/AssetNames.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "gameplay/BombGame.h"
#include "gameplay/Hook.h"
#include "gameplay/PlayerMiner.h"
#include "levels/LevelGame.h"
#include "platform/MAdGame.h"
#include "platform/StoredKeys.h"
#include "targets/BaseTarget.h"
#include "targets/TntTarget.h"
#include "ui/Controls.h"
#include "ui/MButton.h"
#include "ui/PopupGame.h"
#include "ui/PopupScene.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <string>

std::int32_t GameScene::mIndexLevelGame = 1;
std::int32_t GameScene::mScoreGame = 0;
std::int32_t GameScene::mCountBombGame = 0;
bool GameScene::isPlayGame = false;
eng::RefPtr<GameScene> GameScene::instance;

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr int kTagOpenDialog = 1011;
constexpr int kPriorityTapListener = -10;
constexpr int kPriorityKeyListener = -20;
constexpr eng::Color4B kCaptionColor = {41, 50, 33, 255};
constexpr int kLabelOrder = 10;
// Under the values, so that the time's figures stay light on the warning.
constexpr int kWarningOrder = kLabelOrder - 1;
// The top bar's value positions are the tops of the figures. The UI font's line box starts
// this far above its figures at the values' size 24 (an ascent of 24 points over figures
// 18.5 tall). Each value hangs from the middle of its figures, so a long value drawn
// smaller stays centred in its slot.
constexpr float kValueFigureInset = 5.5f;
constexpr float kValueFigureHeight = 18.5f;
// The widest a value is drawn: the light slot on the board it sits in, less a margin.
constexpr float kWidthMoneySlot = 90.0f;
constexpr float kWidthLevelSlot = 42.0f;
// Where the tops of the four values' figures are, and where the caught amount flies to.
constexpr eng::Vec2 kTopMoney = {170, 610};
constexpr eng::Vec2 kTopGoal = {170, 570};
constexpr eng::Vec2 kTopLevel = {795, 615.5f};
constexpr eng::Vec2 kTopTime = {795, 564.5f};
constexpr eng::Vec2 kAmountLanding = {kTopGoal.x + 160, kTopMoney.y - 15};
// The flying amount and the time in its last seconds: light text with a dark rim, so they
// read over the pale sky and over the red warning alike.
constexpr float kRimWidth = 2.0f;
constexpr eng::Color3B kAmountRim = {74, 46, 23};
constexpr eng::Color4B kWarningTimeColor = {255, 255, 255, 255};
constexpr eng::Color3B kWarningTimeRim = {140, 42, 33};
// The blinking warning covers the time slot, centred where the 32 x 29 box with its
// lower-left corner at (779, 540.5) is.
constexpr eng::Vec2 kWarningCentre = {779 + 16, 540.5f + 14.5f};
constexpr const char* kTimerKey = "scheduleTimerGame";
constexpr const char* kEateMoneyKey = "handleEateMoney";

// The rope's direction for an angle in degrees: the claw hangs at top - length * d.
eng::Vec2 ropeDirection(float degrees) {
    const float radians = degrees * kDegreesToRadians;
    // At 0 degrees this is (0, 1), so the claw hangs straight down. At 30 degrees it is about
    // (0.5, 0.87), which puts the claw below and to the left of the top.
    return {std::sin(radians), std::cos(radians)};
}

void playEffect(const char* file) {
    eng::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

GameScene* GameScene::running() {
    return instance.get();
}

GameScene* GameScene::createGameScene() {
    return eng::makeAutoreleased<GameScene>();
}

void GameScene::clearInstance() {
    if (instance) {
        instance->mEvents->close();
    }
    instance.reset();
    isPlayGame = false;
}

void GameScene::resetNewGame() {
    mIndexLevelGame = 1;
    mScoreGame = 0;
    mCountBombGame = 0;
}

eng::Scene* GameScene::createScene(const Boosts& boosts) {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    std::optional<eng::ValueMap> save;
    if (stored::readSetting(stored::kMidLevelSaved) == 1) {
        save = readSavedGame(SavedGameKind::MidLevel);
    }
    if (save) {
        loadValueStatic(*save);
    }
    eng::Scene* scene = buildScene(boosts);
    if (save) {
        instance->loadGame(*save);
    }
    stored::writeSetting(stored::kMidLevelSaved, 0);
    stored::writeSetting(stored::kBetweenLevelsSaved, 0);
    settings.flush();
    MAdGame::getInstance()->hideAdBanner();
    MAdGame::getInstance()->loadAdFullScreen();
    return scene;
}

eng::Scene* GameScene::createDemoScene(int level) {
    clearInstance();
    resetNewGame();
    mIndexLevelGame = level;
    return buildScene({});
}

eng::Scene* GameScene::buildScene(const Boosts& boosts) {
    clearInstance();
    eng::Scene* scene = eng::Scene::create();
    instance = createGameScene();
    GameScene* layer = instance.get();
    layer->setBoosts(boosts);
    layer->initScene();
    scene->addChild(layer);
    layer->scheduleUpdate();
    isPlayGame = true;
    return scene;
}

GameScene::GameScene() = default;

GameScene::~GameScene() = default;

void GameScene::initScene() {
    const int backgrounds = static_cast<int>(std::size(asset::picture::kPlayBackgrounds));
    eng::Sprite* background =
        eng::Sprite::create(asset::picture::kPlayBackgrounds[eng::Random::next() % backgrounds]);
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(480, background->getContentSize().height / 2);
    addChild(background, -1);

    const int ground = eng::Random::next() % 2 + 1;
    eng::Sprite* land = eng::Sprite::createWithSpriteFrameName(asset::frame::kGrounds[ground - 1]);
    land->setAnchorPoint({0, 1});
    land->setPosition(0, 640);
    if (ground == 2) {
        land->setScaleX(1.043f);
    }
    addChild(land);

    mLevelGame = LevelGame::create(mIndexLevelGame);
    // The barrels' blasts join the layer ahead of the level's node, and draw in that order.
    for (BaseTarget* target : mLevelGame->getArrTarget()) {
        if (auto* barrel = dynamic_cast<TntTarget*>(target)) {
            barrel->joinPlay(this, mEvents.get());
        }
    }
    addChild(mLevelGame);
    mArrTargetLive = mLevelGame->getArrTarget();
    mArrTargetAll = mLevelGame->getArrTarget();

    initLabelGame();

    // Made ahead of its place in the layer: the miner's stick flies at it.
    mHook = Hook::create();
    mPlayerMiner = PlayerMiner::create({.layer = this, .events = mEvents.get(), .claw = mHook});
    if (mPlayerMiner) {
        mPlayerMiner->setPosition(kPositionMiner);
        addChild(mPlayerMiner);
    }

    mRope = eng::Sprite::createWithSpriteFrameName(asset::frame::kRope);
    mRope->setAnchorPoint({0.5f, 1.0f});
    mRope->setPosition(kPositionRope);
    mRope->setScaleY(kScaleRopeRest);
    addChild(mRope);
    mLengthRope = mRope->getContentSize().height * kScaleRopeRest;
    mRope->setGlobalZOrder(kPriorityRope);

    mHook->setAnchorPoint({0.5f, 1.0f});
    mHook->setPosition(mRope->getPositionX(),
                       mRope->getPositionY() - mRope->getContentSize().height * mRope->getScaleY());
    addChild(mHook, 1);

    MButton* pause = MButton::create({.frameNormal = asset::frame::kPauseButton,
                                      .frameTouch = asset::frame::kPauseButtonPressed,
                                      .scaleNormal = 0.8f,
                                      .scaleTouch = 0.83f,
                                      .callback = [this](eng::Ref*) {
                                          handlePauseGame();
                                      }});
    pause->setPosition(899, 585);
    addChild(pause);

    mBombGame = BombGame::create({.layer = this, .events = mEvents.get(), .onTapStick = [this] {
                                      handleThrowBomb();
                                  }});
    mBombGame->showCountBombActive(mCountBombGame);
    addChild(mBombGame);

    mLayerWarningTime = eng::Sprite::createWithSpriteFrameName(asset::frame::kTimeWarning);
    mLayerWarningTime->setPosition(kWarningCentre);
    mLayerWarningTime->setOpacity(195);
    mLayerWarningTime->setVisible(false);
    addChild(mLayerWarningTime, kWarningOrder);
}

namespace {
// `top` is where the tops of the figures go when the value is drawn at its full size.
eng::Label* valueLabel(int value, eng::Vec2 top, float slotWidth) {
    eng::Label* label = eng::Label::createWithTTF(std::to_string(value), asset::font::kUi, 24);
    const float height = label->getContentSize().height;
    const float middle = kValueFigureInset + kValueFigureHeight / 2;
    label->setAnchorPoint({0.5f, height > middle ? 1 - middle / height : 1});
    label->setPosition(top.x, top.y - (height > middle ? kValueFigureHeight / 2 : 0));
    label->setMaxWidth(slotWidth);
    label->setTextColor(kCaptionColor);
    return label;
}

eng::Sprite* board(const char* frame, eng::Vec2 position, float scale) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}
} // namespace

void GameScene::initLabelGame() {
    addChild(board(asset::frame::kBoardScoreGoal, {155, 580}, 1.05f));
    mLabelScore = valueLabel(mScoreGame, kTopMoney, kWidthMoneySlot);
    addChild(mLabelScore, kLabelOrder);
    mLabelGoal =
        valueLabel(LevelGame::getGoalMoneyWithLevel(mIndexLevelGame), kTopGoal, kWidthMoneySlot);
    addChild(mLabelGoal, kLabelOrder);
    addChild(board(asset::frame::kBoardLevelTime, {775, 578}, 0.93f));
    mLabelLevel = valueLabel(mIndexLevelGame, kTopLevel, kWidthLevelSlot);
    addChild(mLabelLevel, kLabelOrder);
    mLabelTime = valueLabel(mTimeGame, kTopTime, kWidthLevelSlot);
    addChild(mLabelTime, kLabelOrder);

    mLabelAddScore =
        eng::Label::createWithTTF("", asset::font::kUi, 28, 0, eng::TextHAlignment::Center);
    mLabelAddScore->setPosition(853, 570);
    mLabelAddScore->setTextColor({255, 255, 0, 255});
    mLabelAddScore->setOutline(kRimWidth, kAmountRim);
    mLabelAddScore->setVisible(false);
    addChild(mLabelAddScore, kLabelOrder);

    schedule([this](float dt) { scheduleTimerGame(dt); }, 1.0f, kTimerKey);
}

void GameScene::onEnter() {
    eng::Layer::onEnter();
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    mTouchListener = eng::EventListenerTouchOneByOne::create();
    mTouchListener->setSwallowTouches(true);
    mTouchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) {
        return onTouchBegan(t, e);
    };
    mTouchListener->onTouchEnded = [](eng::Touch*, eng::Event*) {
    };
    dispatcher.addEventListenerWithFixedPriority(mTouchListener.get(), kPriorityTapListener);
    mKeyListener = eng::EventListenerKeyboard::create();
    mKeyListener->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) {
        onKeyReleased(k, e);
    };
    dispatcher.addEventListenerWithFixedPriority(mKeyListener.get(), kPriorityKeyListener);
}

void GameScene::onExit() {
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // The callbacks capture this layer, so they are taken off the dispatcher before the references
    // to them are dropped.
    dispatcher.removeEventListener(mTouchListener.get());
    dispatcher.removeEventListener(mKeyListener.get());
    mTouchListener.reset();
    mKeyListener.reset();
    eng::Layer::onExit();
}

void GameScene::update(float dt) {
    actOnPlayEvents();
    if (mIsCollectTarget || mIsPauseGame) {
        return;
    }
    handleRotateRope(dt);
    hanldeMoveRope(dt);
}

// The children post from their animations' ends, and the engine steps every animation of a
// frame before it runs the frame steps: acting here, ahead of the rope's step, is acting in
// the frame the animation ended, as a direct call from the callback would, and the pause or
// a catch at the top does not hold an event back. Anything the callbacks started waits for
// the next frame's animation step either way, and the timers of the frame run after this.
void GameScene::actOnPlayEvents() {
    while (const std::optional<PlayEvent> event = mEvents->takeNext()) {
        actOn(*event);
    }
}

void GameScene::actOn(PlayEvent event) {
    switch (event) {
    case PlayEvent::AmountLanded:
        setLabelMoney();
        break;
    case PlayEvent::StickStored:
    case PlayEvent::StrengthShown:
        finishedEateTarget();
        break;
    case PlayEvent::StickBlasted:
        handleBombDestroyTarget();
        setSpeedHookMoveBackNoItem();
        break;
    case PlayEvent::BarrelBlastOver:
        handleBombExplode();
        break;
    }
}

bool GameScene::onTouchBegan(eng::Touch*, eng::Event*) {
    if (mIsMoveRope || mIsCollectTarget) {
        return false;
    }
    mRotationRope = mRope->getRotation();
    mSinRotationRope = std::sin(mRotationRope * kDegreesToRadians);
    mCosRotationRope = std::cos(mRotationRope * kDegreesToRadians);
    mIsMoveRope = true;
    mIsRotateRope = false;
    if (mPlayerMiner) {
        mPlayerMiner->actionDig();
    }
    playEffect(asset::sound::kDig);
    return true;
}

// Each key stands for a touch: an open dialog's blocker would take that touch, so with a
// dialog open only the Back key does anything here.
void GameScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    auto* dialog = dynamic_cast<PopupGame*>(getChildByTag(kTagOpenDialog));
    if (means(key, Control::Back)) {
        if (!dialog) {
            handlePauseGame();
        } else if (dialog->isFinishedShow()) {
            dialog->hidePopupGame();
        }
        return;
    }
    const std::optional<Control> control = controlIn(ControlPlace::Mine, key);
    if (dialog || !control) {
        return;
    }
    switch (*control) {
    case Control::DropClaw:
        onTouchBegan(nullptr, nullptr);
        break;
    case Control::Dynamite:
        if (isStickShown()) {
            handleThrowBomb();
        }
        break;
    case Control::Pause:
        pauseUnlessDialogOpen();
        break;
    default:
        break;
    }
}

bool GameScene::isStickShown() const {
    for (int place = 1; place <= BombGame::kCountPlace; ++place) {
        if (mBombGame->getButtonBomb(place)->isVisible()) {
            return true;
        }
    }
    return false;
}

void GameScene::handlePauseGame() {
    // This one flag stops both update and the countdown; what follows halts the things that move
    // by themselves.
    mIsPauseGame = true;
    MAdGame::getInstance()->showAdBanner();
    for (BaseTarget* target : mArrTargetLive) {
        target->handlePauseTarget();
    }
    // The catch and the rope have a global z order of their own. Setting it to 0 returns them to
    // the normal drawing order while the dialog is up; handleUnpauseGame gives both their order
    // back.
    if (mTargetEate) {
        mTargetEate->setGlobalZOrder(0);
    }
    if (mPlayerMiner) {
        mPlayerMiner->pauseActionMiner();
    }
    mHook->pauseHook();
    mRope->setGlobalZOrder(0);
    addChild(PopupGame::create(kPopupPauseGame));
    eng::AudioEngine::getInstance().pauseAllEffects();
}

void GameScene::pauseUnlessDialogOpen() {
    if (!getChildByTag(kTagOpenDialog)) {
        handlePauseGame();
    }
}

// Must undo each thing handlePauseGame did: whatever is paused there and not resumed here stays
// frozen.
void GameScene::handleUnpauseGame() {
    mIsPauseGame = false;
    for (BaseTarget* target : mArrTargetLive) {
        target->handleUnpauseTarget();
    }
    if (mTargetEate) {
        mTargetEate->setGlobalZOrder(BaseTarget::kPriorityCaught);
    }
    mHook->resumeHook();
    if (mPlayerMiner) {
        mPlayerMiner->resumeActioMiner();
    }
    mRope->setGlobalZOrder(kPriorityRope);
    eng::AudioEngine::getInstance().resumeAllEffects();
    MAdGame::getInstance()->hideAdBanner();
}

eng::Vec2 GameScene::getPosHook() const {
    return mHook->getPosition();
}

void GameScene::placeHookAtRest(float angle) {
    mHook->setPosition(kPositionRope - ropeDirection(angle) * mLengthRope);
    mHook->setRotation(angle);
}

// Works from the frozen sine and cosine, so it holds only for a launched rope; a swinging one goes
// through placeHookAtRest. With a picture 40 points high, a scale of 2 gives 80 points of rope,
// and at 30 degrees the claw is 40 points left of the top and about 69 below it.
eng::Vec2 GameScene::pointOnRope(float scale) const {
    const float length = mRope->getContentSize().height * scale;
    return kPositionRope - eng::Vec2(mSinRotationRope, mCosRotationRope) * length;
}

void GameScene::handleRotateRope(float dt) {
    if (!mIsRotateRope) {
        return;
    }
    // The limit is tested on the angle before the step, so the rope may pass it by one step and
    // turns on the next frame. With a limit of 78 and steps of 1.5 degrees, 77.5 goes to 79 and
    // then back to 77.5.
    const float before = mRope->getRotation();
    if (mIsRotateIncrease && before > kAngleTurnRope) {
        mIsRotateIncrease = false;
        mIsRotateDecrease = true;
    }
    if (mIsRotateDecrease && before < -kAngleTurnRope) {
        mIsRotateIncrease = true;
        mIsRotateDecrease = false;
    }
    if (mIsRotateIncrease) {
        mRope->setRotation(before + dt * kSpeedRotateRope);
    }
    if (mIsRotateDecrease) {
        mRope->setRotation(before - dt * kSpeedRotateRope);
    }
    placeHookAtRest(mRope->getRotation());
}

void GameScene::hanldeMoveRope(float dt) {
    if (!mIsMoveRope) {
        return;
    }
    if (!mIsMoveBackRope) {
        const float scale = mRope->getScaleY() + dt * kSpeedMoveOutRope;
        mRope->setScaleY(scale);
        const eng::Vec2 point = pointOnRope(scale);
        mHook->setPosition(point);
        mTargetEate = checkHookCollideTarget();
        mVelocityMoveBackRope =
            mTargetEate ? mTargetEate->getSpeedMoveHookBack(mBoosts) : kSpeedMoveBackEmpty;
        if (!mTargetEate && point.y > 0 && point.x > 0 && point.x < 960) {
            return;
        }
        mIsMoveBackRope = true;
        if (mPlayerMiner) {
            mPlayerMiner->actionPull();
        }
        mIdSoundPull =
            eng::AudioEngine::getInstance().playEffect(asset::sound::kReel, true, 1.0f, 0.0f, 1.0f);
        return;
    }
    float scale = mRope->getScaleY() - dt * mVelocityMoveBackRope;
    mRope->setScaleY(scale);
    const eng::Vec2 point = pointOnRope(scale);
    mHook->setPosition(point);
    moveTargetFollowHook(point);
    if (scale > kScaleRopeRest) {
        return;
    }
    mIsCanThrowBomb = false;
    mIsMoveBackRope = false;
    mIsRotateRope = true;
    mIsMoveRope = false;
    stopSound(mIdSoundPull);
    playEffect(asset::sound::kScore1);
    mRope->setScaleY(kScaleRopeRest);
    mHook->setPosition(kPositionRope - eng::Vec2(mSinRotationRope, mCosRotationRope) * mLengthRope);
    if (mPlayerMiner) {
        mPlayerMiner->stopAllActions();
        mPlayerMiner->setSpriteFrame(asset::frame::kMinerDig[0]);
    }
    if (mTargetEate) {
        if (mPlayerMiner) {
            mPlayerMiner->finishedActionThrowBomb();
        }
        mIsCollectTarget = true;
        showAddScoreMoney();
    }
}

void GameScene::stopSound(unsigned& id) {
    eng::AudioEngine::getInstance().stopEffect(id);
    // The id is overwritten so that a second call does not name the sound just stopped.
    id = ~0u;
}

BaseTarget* GameScene::firstTouchedTarget() const {
    const ClawPoints claw = mHook->getWorldPoints();
    for (BaseTarget* target : mArrTargetLive) {
        if (target->isTouchedBy(claw)) {
            return target;
        }
    }
    return nullptr;
}

BaseTarget* GameScene::checkHookCollideTarget() {
    BaseTarget* target = firstTouchedTarget();
    if (!target) {
        return nullptr;
    }
    mHook->setStateHookEate();
    target->handleEateTarget();
    mIsCanThrowBomb = true;
    if (auto* barrel = dynamic_cast<TntTarget*>(target)) {
        barrel->setFirtBombExplode();
        barrel->enableBombExplode();
        handleBombExplode();
    }
    return target;
}

void GameScene::moveTargetFollowHook(eng::Vec2 point) {
    if (!mTargetEate) {
        return;
    }
    const eng::Vec2 along(mSinRotationRope, mCosRotationRope);
    // The catch's position lies getRadiusFollow() points beyond the claw on the rope's line, so it
    // hangs under the claw at any angle.
    mTargetEate->setPosition(point - along * mTargetEate->getRadiusFollow());
    mTargetEate->setRotation(mRotationRope);
}

void GameScene::showAddScoreMoney() {
    mValueCollected = mTargetEate->getScoreWithTarget(mBoosts, mCountBombGame);
    if (mValueCollected > 0) {
        mLabelAddScore->setString("+$" + std::to_string(mValueCollected));
        mLabelAddScore->setPosition(mTargetEate->getPosition());
        mLabelAddScore->setVisible(true);
        mLabelAddScore->runAction(
            eng::Sequence::create({eng::MoveTo::create(0.35f, kAmountLanding),
                                   eng::EaseSineInOut::create(eng::ScaleTo::create(0.22f, 1.75f)),
                                   eng::DelayTime::create(0.05f),
                                   eng::EaseSineInOut::create(eng::ScaleTo::create(0.22f, 0.35f)),
                                   eng::CallFunc::create([events = mEvents] {
                                       events->post(PlayEvent::AmountLanded);
                                   })}));
        return;
    }
    if (mValueCollected == BaseTarget::kScoreDynamite) {
        ++mCountBombGame;
        mBombGame->actionMoveBombEate(getPosHook(), mCountBombGame);
        return;
    }
    // The strength drink: the miner's show ends the catch when it is over.
    if (mPlayerMiner) {
        mPlayerMiner->actionStrong(getPosHook());
    } else {
        finishedEateTarget();
    }
    setIsFullIncreaseSpeed(true);
}

void GameScene::setLabelMoney() {
    mScoreShow = mScoreGame;
    mScoreGame += mValueCollected;
    mLabelAddScore->setVisible(false);
    mLabelAddScore->setScale(1.0f);
    finishedEateTarget();
    playEffect(asset::sound::kScore2);
    schedule([this](float dt) { handleEateMoney(dt); }, 0.0f, kEateMoneyKey);
}

void GameScene::handleEateMoney(float) {
    // From 100 to 350 the label shows 110, 120 and so on to 340, and the 25th call sets 350 and
    // ends the count. Sums that are not a multiple of 10 end exactly too, because the last value
    // is copied from mScoreGame.
    mScoreShow += 10;
    if (mScoreShow < mScoreGame) {
        mLabelScore->setString(std::to_string(mScoreShow));
        return;
    }
    mScoreShow = mScoreGame;
    mLabelScore->setString(std::to_string(mScoreGame));
    unschedule(kEateMoneyKey);
}

void GameScene::scheduleTimerGame(float) {
    if (mIsPauseGame) {
        return;
    }
    const std::int32_t t = mTimeGame;
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    if (t == 10) {
        mLayerWarningTime->setVisible(true);
        mLabelTime->setTextColor(kWarningTimeColor);
        mLabelTime->setOutline(kRimWidth, kWarningTimeRim);
        mLayerWarningTime->runAction(eng::RepeatForever::create(
            eng::Sequence::create({eng::FadeTo::create(0.15f, 0), eng::DelayTime::create(0.7f),
                                   eng::FadeTo::create(0.15f, 170)})));
        mIdSoundLast10s = audio.playEffect(asset::sound::kLastSeconds, false, 1.0f, 0.0f, 1.0f);
    }
    if (t <= 9) {
        audio.stopEffect(mIdSoundLast10s);
        mIdSoundLast10s = audio.playEffect(asset::sound::kLastSeconds, false, 1.0f, 0.0f, 1.0f);
    }
    if (t > 0) {
        mTimeGame = t - 1;
        mLabelTime->setString(std::to_string(mTimeGame));
        return;
    }
    mLayerWarningTime->stopAllActions();
    handleFinishTimer();
    unschedule(kTimerKey);
}

void GameScene::handleFinishTimer() {
    mIsPauseGame = true;
    mLabelAddScore->stopAllActions();
    mLabelAddScore->unscheduleAllCallbacks();
    mBombGame->stopActionBomb();
    if (mPlayerMiner) {
        mPlayerMiner->stopActionMiner();
    }
    unscheduleUpdate();
    unscheduleAllCallbacks();
    stopAllActions();
    MAdGame::getInstance()->showAdBanner();
    MAdGame::getInstance()->showAdFullScreen();
    const int goal = LevelGame::getGoalMoneyWithLevel(mIndexLevelGame);
    eng::Director& director = eng::Director::getInstance();
    const bool passed = mScoreGame >= goal;
    if (passed && mIndexLevelGame <= 44) {
        saveDataForShopScene();
        director.replaceScene(PopupScene::scene(kPopupNextLevel), 0.5f);
        clearInstance();
        return;
    }
    director.replaceScene(PopupScene::scene(passed ? kPopupWinGame : kPopupGameOver), 0.5f);
    clearInstance();
    storeHighScore(mScoreGame);
    recordFinishedGame(mScoreGame, mIndexLevelGame);
}

// Every show of a catch must end here: clearing mIsCollectTarget is what lets update run again. It
// comes last, when the target is gone and the rope has its new angle.
void GameScene::finishedEateTarget() {
    handleDestroyTarget(mTargetEate);
    mTargetEate = nullptr;
    mHook->setStateHookNormal();
    randomInitialAngleRope();
    mIsCollectTarget = false;
}

void GameScene::handleDestroyTarget(BaseTarget* target) {
    if (!target) {
        return;
    }
    // Taking the target off the list may drop its last reference, so this one keeps it alive to
    // the end of the method.
    eng::RefPtr<BaseTarget> keep(target);
    target->handleDisactive();
    if (target->getTypeTarget() != kTargetTnt) {
        mArrTargetLive.eraseObject(target);
    }
}

void GameScene::handleThrowBomb() {
    if (!mIsCanThrowBomb) {
        return;
    }
    // Cleared at once, so a second tap during the same catch does not spend another stick.
    mIsCanThrowBomb = false;
    --mCountBombGame;
    if (mPlayerMiner) {
        mPlayerMiner->actionThrowBomb();
    }
    mBombGame->hideBombThrow();
}

// Leaves the movement flags alone: the claw keeps reeling in and lands as an empty one, because
// mTargetEate is null by then.
void GameScene::handleBombDestroyTarget() {
    handleDestroyTarget(mTargetEate);
    mTargetEate = nullptr;
    mHook->setStateHookNormal();
}

void GameScene::randomInitialAngleRope() {
    mRope->setScaleY(kScaleRopeRest);
    const int a = eng::Random::next();
    const int b = eng::Random::next();
    const int c = eng::Random::next();
    // The angle is a whole number from -59 to 59. With a = 125, b = 4 and c = 7, 125 % 60 is 5,
    // the even b makes it -5, and the odd c sets the angle growing.
    const float angle = static_cast<float>(b % 2 == 1 ? a % 60 : -(a % 60));
    mIsRotateIncrease = c % 2 == 1;
    // Exactly one of the two flags must be set: with neither the rope would hang still, and with
    // both the two steps would cancel out.
    mIsRotateDecrease = !mIsRotateIncrease;
    mRope->setRotation(angle);
    placeHookAtRest(angle);
}

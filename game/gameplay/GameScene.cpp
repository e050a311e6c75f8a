#include "gameplay/GameScene.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "platform/MAdGame.h"
#include "targets/BaseTarget.h"

#include <cmath>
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

// The rope's direction for an angle in degrees: the claw hangs at top - length * d.
eng::Vec2 ropeDirection(float degrees) {
    const float radians = degrees * kDegreesToRadians;
    return {std::sin(radians), std::cos(radians)};
}

void playEffect(const char* file) {
    eng::AudioEngine::getInstance().playEffect(file, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

GameScene* GameScene::getInstance() {
    if (!instance) {
        instance = createGameScene();
    }
    return instance.get();
}

GameScene* GameScene::getExistingInstance() {
    return instance.get();
}

GameScene* GameScene::createGameScene() {
    return eng::makeAutoreleased<GameScene>();
}

void GameScene::clearInstance() {
    instance.reset();
    isPlayGame = false;
}

void GameScene::resetNewGame() {
    mIndexLevelGame = 1;
    mScoreGame = 0;
    mCountBombGame = 0;
}

eng::Scene* GameScene::createScene() {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    eng::Scene* scene = eng::Scene::create();
    GameScene* layer = getInstance();
    layer->initScene();
    scene->addChild(layer);
    layer->scheduleUpdate();
    isPlayGame = true;
    settings.setIntegerForKey("IS_SAVE_GAME", 0);
    settings.setIntegerForKey("IS_SAVE_SCENE_SHOP", 0);
    settings.flush();
    MAdGame::getInstance()->hideAdBanner();
    MAdGame::getInstance()->loadAdFullScreen();
    return scene;
}

GameScene::GameScene() = default;

GameScene::~GameScene() = default;

void GameScene::initScene() {
    eng::Sprite* background =
        eng::Sprite::create("Image/bgPlay_" + std::to_string(eng::Random::next() % 8 + 1) + ".jpg");
    background->setAnchorPoint({0.5f, 0.5f});
    background->setPosition(480, background->getContentSize().height / 2);
    addChild(background, -1);

    const int ground = eng::Random::next() % 2 + 1;
    eng::Sprite* land =
        eng::Sprite::createWithSpriteFrameName("land_" + std::to_string(ground) + ".jpg");
    land->setAnchorPoint({0, 1});
    land->setPosition(0, 640);
    if (ground == 2) {
        land->setScaleX(1.043f);
    }
    addChild(land);

    mLevelGame = LevelGame::create(mIndexLevelGame);
    addChild(mLevelGame);
    mArrTargetLive = mLevelGame->getArrTarget();
    mArrTargetAll = mLevelGame->getArrTarget();

    mRope = eng::Sprite::createWithSpriteFrameName("rope.png");
    mRope->setAnchorPoint({0.5f, 1.0f});
    mRope->setPosition(kPositionRope);
    mRope->setScaleY(kScaleRopeRest);
    addChild(mRope);
    mLengthRope = mRope->getContentSize().height * kScaleRopeRest;
    mRope->setGlobalZOrder(kPriorityRope);

    mHook = Hook::create();
    mHook->setAnchorPoint({0.5f, 1.0f});
    mHook->setPosition(mRope->getPositionX(),
                       mRope->getPositionY() - mRope->getContentSize().height * mRope->getScaleY());
    addChild(mHook, 1);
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
    dispatcher.removeEventListener(mTouchListener.get());
    dispatcher.removeEventListener(mKeyListener.get());
    mTouchListener.reset();
    mKeyListener.reset();
    eng::Layer::onExit();
}

void GameScene::update(float dt) {
    if (mIsCollectTarget || mIsPauseGame) {
        return;
    }
    handleRotateRope(dt);
    hanldeMoveRope(dt);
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
    playEffect("sound/dig.wav");
    return true;
}

void GameScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key != eng::KeyCode::Back) {
        return;
    }
    if (getChildByTag(kTagOpenDialog)) {
        return;
    }
    // Until the pause dialog can close itself, Back on a paused game resumes it.
    if (mIsPauseGame) {
        handleUnpauseGame();
        return;
    }
    handlePauseGame();
}

void GameScene::handlePauseGame() {
    mIsPauseGame = true;
    MAdGame::getInstance()->showAdBanner();
    for (BaseTarget* target : mArrTargetLive) {
        target->handlePauseTarget();
    }
    if (mTargetEate) {
        mTargetEate->setGlobalZOrder(0);
    }
    mHook->pauseHook();
    mRope->setGlobalZOrder(0);
    eng::AudioEngine::getInstance().pauseAllEffects();
}

void GameScene::handleUnpauseGame() {
    mIsPauseGame = false;
    for (BaseTarget* target : mArrTargetLive) {
        target->handleUnpauseTarget();
    }
    if (mTargetEate) {
        mTargetEate->setGlobalZOrder(BaseTarget::kPriorityCaught);
    }
    mHook->resumeHook();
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

eng::Vec2 GameScene::pointOnRope(float scale) const {
    const float length = mRope->getContentSize().height * scale;
    return kPositionRope - eng::Vec2(mSinRotationRope, mCosRotationRope) * length;
}

void GameScene::handleRotateRope(float dt) {
    if (!mIsRotateRope) {
        return;
    }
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
            mTargetEate ? mTargetEate->getSpeedMoveHookBack() : kSpeedMoveBackEmpty;
        if (!mTargetEate && point.y > 0 && point.x > 0 && point.x < 960) {
            return;
        }
        mIsMoveBackRope = true;
        mIdSoundPull = eng::AudioEngine::getInstance().playEffect("sound/pull-org.wav", true, 1.0f,
                                                                  0.0f, 1.0f);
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
    playEffect("sound/score1.wav");
    mRope->setScaleY(kScaleRopeRest);
    mHook->setPosition(kPositionRope - eng::Vec2(mSinRotationRope, mCosRotationRope) * mLengthRope);
    if (mTargetEate) {
        mIsCollectTarget = true;
        showAddScoreMoney();
    }
}

void GameScene::stopSound(unsigned& id) {
    eng::AudioEngine::getInstance().stopEffect(id);
    id = ~0u;
}

BaseTarget* GameScene::checkHookCollideTarget() {
    for (BaseTarget* target : mArrTargetLive) {
        if (mHook->isCollideMultiPointWithTarget(target)) {
            mHook->setStateHookEate();
            target->handleEateTarget();
            mIsCanThrowBomb = true;
            return target;
        }
    }
    return nullptr;
}

void GameScene::moveTargetFollowHook(eng::Vec2 point) {
    if (!mTargetEate) {
        return;
    }
    const eng::Vec2 along(mSinRotationRope, mCosRotationRope);
    mTargetEate->setPosition(point - along * mTargetEate->getRadiusFollow());
    mTargetEate->setRotation(mRotationRope);
}

void GameScene::showAddScoreMoney() {
    finishedEateTarget();
}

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
    mIsCanThrowBomb = false;
    --mCountBombGame;
}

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
    const float angle = static_cast<float>(b % 2 == 1 ? a % 60 : -(a % 60));
    mIsRotateIncrease = c % 2 == 1;
    mIsRotateDecrease = !mIsRotateIncrease;
    mRope->setRotation(angle);
    placeHookAtRest(angle);
}

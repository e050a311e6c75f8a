/*
 * Plays the miner's animations and moves two effect sprites, the thrown stick and the strength
 * drink, which hang on the play layer rather than on the miner. The miner's own animations are
 * built once and run again on each call. A throw passes from the arm's animation to the stick's
 * flight and then to its blast, each step started by the callback that ends the one before.
 * Results reach the play scene only as posted events.
 */
#include "gameplay/PlayerMiner.h"

#include "app/AssetNames.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "gameplay/PlayEvents.h"

#include <cassert>
#include <span>

namespace {

constexpr float kScaleBombFlying = 0.25f;
constexpr float kScaleBombExplode = 0.5f;
constexpr float kScaleStrengthStart = 0.75f;
constexpr float kScaleStrengthBig = 1.25f;
constexpr float kScaleStrengthEnd = 0.25f;
constexpr float kTimeBombFlight = 0.25f;
constexpr float kTimeStrengthMove = 0.25f;
constexpr float kTimeStrengthGrow = 0.25f;
constexpr float kTimeStrengthShrink = 0.3f;

// Frames `first` to `last` of `names` (frames of the sprite sheet), one after another.
eng::Animate* animateFrames(std::span<const char* const> names, std::size_t first, std::size_t last,
                            float delay) {
    eng::RefVector<eng::SpriteFrame> frames;
    // Both ends count: 1 to 3 gives three frames. The range must lie inside names, as subspan does
    // not check it.
    for (const char* name : names.subspan(first, last - first + 1)) {
        // The asset check at start-up makes a missing frame impossible in a released game;
        // leaving it out keeps a broken package from crashing here.
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            frames.pushBack(frame);
        }
    }
    return eng::Animate::create(eng::Animation::create(frames, delay));
}

eng::Sprite* createEffectSprite(eng::Node* layer, const char* frameName) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frameName);
    sprite->setPosition(PlayerMiner::kPositionHidden);
    sprite->setVisible(false);
    layer->addChild(sprite);
    return sprite;
}

} // namespace

PlayerMiner* PlayerMiner::create(const Setup& setup) {
    assert(setup.layer && setup.events && setup.claw &&
           "PlayerMiner::create: give the play layer, its events and the claw");
    PlayerMiner* miner = eng::makeAutoreleased<PlayerMiner>();
    // The frame pool lets go of the half-made miner at the end of the frame.
    if (!miner->initWithSpriteFrameName(asset::frame::kMinerDig[0])) {
        // The play scene tests its miner for null before using it.
        return nullptr;
    }
    miner->setAnchorPoint({0.5f, 0.5f});
    miner->initEntity(setup);
    return miner;
}

// A sequence stopped here never reaches its closing callback, so whatever that would hide or post
// is left to the caller.
void PlayerMiner::stopEverything(eng::Node* node) {
    if (node) {
        node->stopAllActions();
        node->unscheduleAllCallbacks();
    }
}

void PlayerMiner::initEntity(const Setup& setup) {
    mEvents = setup.events;
    mClaw = setup.claw;
    mSpriteBomb = createEffectSprite(setup.layer, asset::frame::kDynamite);
    mSpriteBomb->setScale(kScaleBombFlying);
    mSpriteStrength = createEffectSprite(setup.layer, asset::frame::kStrength);
    // Must come after the stick is made: the explosion's callback copies mSpriteBomb as it is now
    // and would otherwise hold null.
    initAnimationPlayer();
}

void PlayerMiner::initAnimationPlayer() {
    mActionDig = animateFrames(asset::frame::kMinerDig, 1, 3, 0.1f);
    mActionPull = eng::RepeatForever::create(animateFrames(asset::frame::kMinerPull, 0, 15, 0.07f));
    // Five frames of 0.05 s, so the stick leaves after 0.25 s. The callback takes a bare this
    // because the miner keeps the action; a counted reference would keep both alive for good.
    mActionThrowBomb =
        eng::Sequence::create({animateFrames(asset::frame::kMinerThrow, 0, 4, 0.05f),
                               eng::CallFunc::create([this] { finishAnimateThrowBomb(); })});
    // The miner keeps this action, so its end holds the stick it hides, not the miner.
    mActionExplodeBomb = eng::Sequence::create(
        {animateFrames(asset::frame::kExplosion, 0, 6, 0.03f),
         eng::CallFunc::create([stick = mSpriteBomb] { hideStick(*stick); })});
    mActionStrong = animateFrames(asset::frame::kMinerStrong, 0, 1, 0.1f);
}

void PlayerMiner::actionDig() {
    stopAllActions();
    runAction(mActionDig.get());
}

void PlayerMiner::actionPull() {
    stopAllActions();
    runAction(mActionPull.get());
}

// The stick is launched by the end of this sequence. Another action started on the miner before
// then stops it, and no stick flies and no StickBlasted follows.
void PlayerMiner::actionThrowBomb() {
    stopAllActions();
    runAction(mActionThrowBomb.get());
}

void PlayerMiner::finishAnimateThrowBomb() {
    if (!mEvents->isOpen()) {
        return;
    }
    // The last blast left its final explosion frame on this sprite, so the dynamite frame is put
    // back before it shows.
    mSpriteBomb->setSpriteFrame(asset::frame::kDynamite);
    mSpriteBomb->setVisible(true);
    mSpriteBomb->setPosition(getPosition() + kOffsetThrowBomb);
    // The claw goes on moving: the stick aims at where it is now.
    const eng::Vec2 target = mClaw->getPosition();
    // The flight runs on the stick, so a new miner animation does not cut it short. Its callback
    // holds a reference that keeps the miner alive until the stick lands or is stopped.
    mSpriteBomb->runAction(
        eng::Sequence::create({eng::MoveTo::create(kTimeBombFlight, target),
                               eng::CallFunc::create([miner = eng::RefPtr<PlayerMiner>(this)] {
                                   miner->handleExplodeBomb();
                               })}));
}

void PlayerMiner::handleExplodeBomb() {
    mSpriteBomb->stopAllActions();
    mSpriteBomb->setScale(kScaleBombExplode);
    // The blast shows in the frame the target goes, not the stick in an empty claw: the
    // animation's first frame would only come with the next step.
    mSpriteBomb->setSpriteFrame(asset::frame::kExplosion[0]);
    mSpriteBomb->runAction(mActionExplodeBomb.get());
    // Posted as the blast begins, not after its 7 x 0.03 = 0.21 s. The play scene acts on it in
    // its own frame step, outside this callback.
    mEvents->post(PlayEvent::StickBlasted);
    eng::AudioEngine::getInstance().playEffect(asset::sound::kExplosive, false, 1.0f, 0.0f, 1.0f);
}

void PlayerMiner::finishAnimateExplodeBomb() {
    hideStick(*mSpriteBomb);
}

void PlayerMiner::hideStick(eng::Sprite& stick) {
    stick.setPosition(kPositionHidden);
    stick.setVisible(false);
    // The blast doubled the scale to 0.5, and a throw does not set it, so the next stick's size
    // depends on this reset.
    stick.setScale(kScaleBombFlying);
}

// Cuts a throw short at any stage. Stopping comes first so that no pending callback can show the
// stick again after it is hidden.
void PlayerMiner::finishedActionThrowBomb() {
    stopEverything(this);
    stopEverything(mSpriteBomb.get());
    finishAnimateExplodeBomb();
}

void PlayerMiner::actionStrong(eng::Vec2 point) {
    stopAllActions();
    runAction(mActionStrong.get());
    // The last show ended at scale 0.25, so the size is set afresh each time.
    mSpriteStrength->setScale(kScaleStrengthStart);
    mSpriteStrength->setPosition(point);
    mSpriteStrength->setVisible(true);
    // The steps run one after another: 0.25 + 0.25 + 0.3 = 0.8 s until StrengthShown, well after
    // the miner's own 0.2 s pose has ended.
    mSpriteStrength->runAction(eng::Sequence::create(
        {eng::MoveTo::create(kTimeStrengthMove, kPositionStrength),
         eng::EaseSineInOut::create(eng::ScaleTo::create(kTimeStrengthGrow, kScaleStrengthBig)),
         eng::EaseSineInOut::create(eng::ScaleTo::create(kTimeStrengthShrink, kScaleStrengthEnd)),
         eng::CallFunc::create(
             [miner = eng::RefPtr<PlayerMiner>(this)] { miner->finishAnimateStrong(); })}));
}

void PlayerMiner::finishAnimateStrong() {
    mSpriteStrength->setPosition(kPositionHidden);
    mSpriteStrength->setVisible(false);
    // The pose leaves its last frame on the miner; this returns him to the frame he was created
    // with.
    setSpriteFrame(asset::frame::kMinerDig[0]);
    mEvents->post(PlayEvent::StrengthShown);
}

// The effect sprites are children of the layer, so pausing the miner does not reach them and each
// is paused by itself.
void PlayerMiner::pauseActionMiner() {
    pause();
    mSpriteBomb->pause();
    mSpriteStrength->pause();
}

void PlayerMiner::resumeActioMiner() {
    resume();
    mSpriteBomb->resume();
    mSpriteStrength->resume();
}

// Unlike finishedActionThrowBomb this also stops the drink, but it hides nothing: sprites stay as
// they were, and no event is posted for what was cut off.
void PlayerMiner::stopActionMiner() {
    stopEverything(mSpriteBomb.get());
    stopEverything(mSpriteStrength.get());
    stopEverything(this);
}

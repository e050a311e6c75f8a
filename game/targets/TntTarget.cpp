/*
 * Builds the barrel, tests the claw against its rectangle and plays its blast. The barrel is
 * created with its blast sprite hidden and without a parent, so joinPlay must supply the layer and
 * the events before explodeBomb is called. That runs the animation on the blast sprite and ends in
 * finishedAnimateExplode, which posts the event.
 */
#include "targets/TntTarget.h"

#include "app/AssetNames.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/AudioEngine.h"
#include "engine/SpriteFrameCache.h"
#include "gameplay/ClawPoints.h"
#include "gameplay/PlayEvents.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

TntTarget* TntTarget::create() {
    TntTarget* barrel = eng::makeAutoreleased<TntTarget>();
    // The autorelease pool frees the unused barrel at the end of the frame.
    if (!barrel->initWithSpriteFrameName(targetKind(kTargetTnt).frame)) {
        return nullptr;
    }
    // Set before initEntity, whose measureShape looks up the table by kind; the default would give
    // the barrel the big gold's shape.
    barrel->mTypeTarget = kTargetTnt;
    barrel->initEntity();
    barrel->setAnchorPoint({0.5f, 0.5f});
    return barrel;
}

void TntTarget::initEntity() {
    BaseTarget::initEntity();
    // A frame 50 wide gives a radius of 25, which blasts are measured against, and a fixed hang of
    // 30.
    measureShape();
    mSpriteExplode = eng::Sprite::createWithSpriteFrameName(asset::frame::kExplosion[0]);
    mSpriteExplode->setVisible(false);
}

void TntTarget::joinPlay(eng::Node* layer, PlayEvents* events) {
    assert(layer && events && !mEvents && "joinPlay: once, with the play layer and its events");
    layer->addChild(mSpriteExplode.get());
    mEvents = events;
}

eng::Rect TntTarget::getWorldBox() const {
    const eng::Vec2 centre = getWorldCentre();
    const eng::Size size = getContentSize();
    return {centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height};
}

bool TntTarget::isContainPoint(eng::Vec2 point) const {
    return getWorldBox().containsPoint(point);
}

bool TntTarget::isTouchedBy(const ClawPoints& claw) const {
    const eng::Size size = getContentSize();
    // The circle around the whole box: 50 by 60 gives about 39. The radius of 25 would turn away
    // claw points near the corners.
    const float halfDiagonal = std::hypot(size.width, size.height) / 2;
    if (!claw.mayReach(getWorldCentre(), halfDiagonal)) {
        return false;
    }
    const eng::Rect box = getWorldBox();
    const std::span<const eng::Vec2> points = claw.points();
    return std::any_of(points.begin(), points.end(),
                       [&](eng::Vec2 point) { return box.containsPoint(point); });
}

void TntTarget::setFirtBombExplode() {
    // Neither the new frame nor the scale changes the radii measured in initEntity, so the hang
    // stays 30.
    setSpriteFrame(asset::frame::kBarrelWrecked);
    setScale(kScaleWrecked);
    mIsFirtBombExplode = true;
    setGlobalZOrder(kPriorityCaught);
}

eng::FiniteTimeAction* TntTarget::initAnimationExplode() const {
    eng::RefVector<eng::SpriteFrame> frames;
    for (const char* name : asset::frame::kExplosion) {
        // A frame missing from the sheet is left out rather than shown empty.
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            frames.pushBack(frame);
        }
    }
    // Twelve frames take 0.36 s; each one left out ends the blast 0.03 s sooner.
    return eng::Animate::create(eng::Animation::create(frames, kTimeFrameExplode));
}

void TntTarget::explodeBomb() {
    // Copied once: the blast sprite is the layer's child, so it stays here if the barrel is moved
    // or hidden.
    mSpriteExplode->setPosition(getPosition());
    mSpriteExplode->setVisible(true);
    assert(mEvents && "explodeBomb: the play scene lets a barrel join play before it explodes");
    // The chain goes on through this barrel when the blast ends, whatever the level does
    // with it meanwhile.
    mSpriteExplode->runAction(eng::Sequence::create(
        {initAnimationExplode(), eng::CallFunc::create([barrel = eng::RefPtr<TntTarget>(this)] {
             barrel->finishedAnimateExplode();
         })}));
    eng::AudioEngine::getInstance().playEffect(asset::sound::kExplosive, false, 1.0f, 0.0f, 1.0f);
}

void TntTarget::finishedAnimateExplode() {
    mSpriteExplode->setVisible(false);
    mEvents->post(PlayEvent::BarrelBlastOver);
}

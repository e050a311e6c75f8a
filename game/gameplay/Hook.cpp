/*
 * Builds the claw from one sprite frame used twice, the second mirrored, plus a row of empty nodes
 * as touch points. These are children of the claw, so its position and rotation carry them along,
 * and getWorldPoints works out their world places on request. The other methods rely on create
 * having run initEntity once.
 */
#include "gameplay/Hook.h"

#include "app/AssetNames.h"
#include "engine/ActionInterval.h"

#include <array>
#include <cassert>

Hook* Hook::create() {
    Hook* hook = eng::makeAutoreleased<Hook>();
    hook->initEntity();
    return hook;
}

void Hook::initEntity() {
    mSpriteHookLeft = eng::Sprite::createWithSpriteFrameName(asset::frame::kHook);
    mSpriteHookLeft->setAnchorPoint({0.5f, 1.0f});
    mSpriteHookLeft->setGlobalZOrder(kPriorityLeft);
    const float w = mSpriteHookLeft->getContentSize().width;
    mSpriteHookLeft->setPosition(3 - w / 2, 2);
    addChild(mSpriteHookLeft);

    mSpriteHookRight = eng::Sprite::createWithSpriteFrameName(asset::frame::kHook);
    mSpriteHookRight->setAnchorPoint({0.5f, 1.0f});
    mSpriteHookRight->setGlobalZOrder(kPriorityRight);
    mSpriteHookRight->setPosition(w / 2 - 3, 2);
    mSpriteHookRight->setScaleX(-1);
    addChild(mSpriteHookRight);

    const float h = mSpriteHookRight->getContentSize().height;
    // The halves overlap by 6 around x = 0 and reach out to w - 3; the row stops 2 short of that
    // on each side. With w = 34 the step is 58 / 29 = 2 and the points run from -29 to 29.
    const float step = (2 * w - 10) / (kCountPointCollide - 1);
    for (int i = 0; i < kCountPointCollide; ++i) {
        eng::Node* point = eng::Node::create();
        point->setPosition((5 - w) + static_cast<float>(i) * step, 3.5f - h);
        addChild(point);
        mArrPointCollide.pushBack(point);
    }
}

void Hook::setStateHookEate() {
    mIsClosed = true;
    // A close right after an open (or the reverse) must not fight the turn still running.
    mSpriteHookLeft->stopAllActions();
    mSpriteHookRight->stopAllActions();
    mSpriteHookLeft->runAction(eng::RotateTo::create(0.15f, -18.5f));
    mSpriteHookRight->runAction(eng::RotateTo::create(0.15f, 18.5f));
}

void Hook::setStateHookNormal() {
    mIsClosed = false;
    mSpriteHookLeft->stopAllActions();
    mSpriteHookRight->stopAllActions();
    mSpriteHookLeft->runAction(eng::RotateTo::create(0.1f, 0.0f));
    mSpriteHookRight->runAction(eng::RotateTo::create(0.1f, 0.0f));
}

void Hook::pauseHook() {
    mSpriteHookLeft->setGlobalZOrder(0);
    mSpriteHookRight->setGlobalZOrder(0);
}

void Hook::resumeHook() {
    mSpriteHookLeft->setGlobalZOrder(kPriorityLeft);
    mSpriteHookRight->setGlobalZOrder(kPriorityRight);
}

ClawPoints Hook::getWorldPoints() const {
    const eng::AffineTransform toWorld = getNodeToWorldTransform();
    std::array<eng::Vec2, kCountPointCollide> points;
    // The loop below trusts this count: a second initEntity would double the row and write past
    // the array.
    assert(mArrPointCollide.size() == points.size() && "getWorldPoints before initEntity");
    std::size_t i = 0;
    for (const eng::Node* point : mArrPointCollide) {
        points[i++] = toWorld.apply(point->getPosition());
    }
    return ClawPoints(points);
}

#include "targets/WalkingMouse.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <string>

void WalkingMouse::initWalk(typeTarget kind, eng::Vec2 start, eng::Vec2 end) {
    mTypeTarget = kind;
    mPosStart = start;
    mPosEnd = end;
    // Only the horizontal distance sets the pace, so a slanted walk takes as long as a flat one.
    mTimeMove = std::abs(start.x - end.x) * kTimeMovePerPoint;
    initEntity();
    setAnchorPoint({0.5f, 0.5f});
}

void WalkingMouse::setIndexScale(int index) {
    mIndexScale = index;
    setScaleX(static_cast<float>(mIndexScale));
}

eng::FiniteTimeAction* WalkingMouse::initAnimation() const {
    eng::RefVector<eng::SpriteFrame> frames;
    for (const char* name : mWalkFrames) {
        // A frame missing from the sheet is left out rather than shown empty.
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            frames.pushBack(frame);
        }
    }
    return eng::Animate::create(eng::Animation::create(frames, kTimeFrameWalk));
}

void WalkingMouse::initEntity() {
    initWithSpriteFrameName(mWalkFrames.front());
    // One below the still targets, so a mouse walks behind the gold it passes.
    setGlobalZOrder(kPriorityMouse);
    measureShape();
    setPosition(mPosStart);
    runAction(eng::RepeatForever::create(initAnimation()));
    auto turn = [this] {
        callBackFinishedMove();
    };
    runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::MoveTo::create(mTimeMove, mPosEnd), eng::DelayTime::create(kTimeTurn),
         eng::CallFunc::create(turn), eng::MoveTo::create(mTimeMove, mPosStart),
         eng::DelayTime::create(kTimeTurn), eng::CallFunc::create(turn)})));
}

void WalkingMouse::callBackFinishedMove() {
    setIndexScale(-mIndexScale);
}

void WalkingMouse::handleEateTarget() {
    BaseTarget::handleEateTarget();
    // It keeps the frame and facing it had; from now on only the claw moves it.
    stopAllActions();
}

void WalkingMouse::handlePauseTarget() {
    BaseTarget::handlePauseTarget();
    pause();
}

void WalkingMouse::handleUnpauseTarget() {
    BaseTarget::handleUnpauseTarget();
    resume();
}

#include "targets/MouseDiamond.h"

#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <string>

namespace {

constexpr const char* kFrameFirst = "gem-mouse-0.png";
constexpr int kCountFrameWalk = 4;

} // namespace

MouseDiamond* MouseDiamond::create(typeTarget kind, eng::Vec2 start, eng::Vec2 end) {
    MouseDiamond* mouse = eng::makeAutoreleased<MouseDiamond>();
    mouse->mTypeTarget = kind;
    mouse->mPosStart = start;
    mouse->mPosEnd = end;
    // Only the horizontal distance sets the pace, so a slanted walk takes as long as a flat one.
    mouse->mTimeMove = std::abs(start.x - end.x) * kTimeMovePerPoint;
    mouse->initEntity();
    mouse->setAnchorPoint({0.5f, 0.5f});
    return mouse;
}

void MouseDiamond::setIndexScale(int index) {
    mIndexScale = index;
    setScaleX(static_cast<float>(mIndexScale));
}

eng::FiniteTimeAction* MouseDiamond::initAnimation() const {
    eng::RefVector<eng::SpriteFrame> frames;
    for (int i = 0; i < kCountFrameWalk; ++i) {
        const std::string name = "gem-mouse-" + std::to_string(i) + ".png";
        // A frame missing from the sheet is left out rather than shown empty.
        if (eng::SpriteFrame* frame =
                eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            frames.pushBack(frame);
        }
    }
    return eng::Animate::create(eng::Animation::create(frames, kTimeFrameWalk));
}

void MouseDiamond::initEntity() {
    initWithSpriteFrameName(kFrameFirst);
    // One below the still targets, so a mouse walks behind the gold it passes.
    setGlobalZOrder(kPriorityMouse);
    const float width = getContentSize().width;
    mRadiusTarget = width * 0.5f;
    mRadiusFollow = width * 0.5f + 1;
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

void MouseDiamond::callBackFinishedMove() {
    setIndexScale(-mIndexScale);
}

void MouseDiamond::handleEateTarget() {
    BaseTarget::handleEateTarget();
    // It keeps the frame and facing it had; from now on only the claw moves it.
    stopAllActions();
}

void MouseDiamond::handlePauseTarget() {
    BaseTarget::handlePauseTarget();
    pause();
}

void MouseDiamond::handleUnpauseTarget() {
    BaseTarget::handleUnpauseTarget();
    resume();
}

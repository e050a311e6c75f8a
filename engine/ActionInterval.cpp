/*
 * Animates a node's position, scale, rotation and opacity by blending from a value captured in
 * startWithTarget to an end value fixed at construction, so startWithTarget must run before
 * update. Sequence and RepeatForever drive other actions instead: they start and step them with
 * the target they were given themselves, and pass leftover time on through getOvershoot. Starting
 * an action again reads the node afresh, which is how a repeated action continues from where the
 * node is by then.
 */
#include "engine/ActionInterval.h"

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cmath>

namespace eng {

namespace {
float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
} // namespace

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return makeAutoreleased<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getPosition();
}

// From t = 1 on, the end value is used directly, because start + (end - start) in floats can miss
// it by a rounding error.
void MoveTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setPosition(t >= 1.0f ? mEnd
                                      : Vec2(lerp(mStart.x, mEnd.x, t), lerp(mStart.y, mEnd.y, t)));
    }
}

ScaleTo* ScaleTo::create(float duration, float scale) {
    return makeAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStartX = target->getScaleX();
    mStartY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setScaleX(t >= 1.0f ? mEndX : lerp(mStartX, mEndX, t));
        target->setScaleY(t >= 1.0f ? mEndY : lerp(mStartY, mEndY, t));
    }
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAutoreleased<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
    // The remainder lies between -180 and 180, which gives the shorter turn: from 350 to 10 the
    // difference is -340 and mDelta becomes 20. The node then ends at 370, the same direction as
    // 10.
    mDelta = std::remainder(mEnd - mStart, 360.0f);
}

void RotateTo::update(float t) {
    if (Node* target = getTarget()) {
        target->setRotation(t >= 1.0f ? mStart + mDelta : mStart + mDelta * t);
    }
}

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return makeAutoreleased<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getOpacity();
}

void FadeTo::update(float t) {
    if (Node* target = getTarget()) {
        // Capping t at 1 keeps the value between two opacities, so it fits the byte it is cast to.
        // Rounding matters as well: halfway from 255 to 0 is 127.5, which gives 128, where a bare
        // cast would cut it to 127.
        const float value = lerp(mStart, mEnd, std::min(t, 1.0f));
        target->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }
}

DelayTime* DelayTime::create(float duration) {
    return makeAutoreleased<DelayTime>(duration);
}

namespace {
double totalDuration(std::initializer_list<FiniteTimeAction*> actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        total += action->getDuration();
    }
    return total;
}
} // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return makeAutoreleased<Sequence>(actions);
}

Sequence::Sequence(std::initializer_list<FiniteTimeAction*> actions)
    : FiniteTimeAction(totalDuration(actions)) {
    for (FiniteTimeAction* action : actions) {
        assert(action && "Sequence::create: a step is null");
        mActions.pushBack(action);
    }
}

// Rewinds to the first action, so a finished sequence can run again under RepeatForever.
void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mIndex = 0;
    mCurrentStarted = false;
    mOvershoot = 0;
}

// Only the action in progress needs stopping: step has already stopped the earlier ones, and the
// later ones were never started.
void Sequence::stop() {
    if (mIndex < mActions.size() && mCurrentStarted) {
        mActions[mIndex]->stop();
    }
    FiniteTimeAction::stop();
}

// One call can pass through several actions. With dt 0.1 and a delay that has 0.07 left, the next
// action is started and stepped by 0.03 in the same call. An empty sequence hands the whole dt
// back as overshoot.
void Sequence::step(double dt) {
    double remaining = dt;
    while (mIndex < mActions.size()) {
        Node* target = getTarget();
        if (!target) {
            return;
        }
        FiniteTimeAction* current = mActions[mIndex];
        if (!mCurrentStarted) {
            current->startWithTarget(target);
            mCurrentStarted = true;
        }
        current->step(remaining);
        // A step's callback may have stopped this sequence.
        if (!getTarget() || !current->isDone()) {
            return;
        }
        remaining = current->getOvershoot();
        current->stop();
        ++mIndex;
        mCurrentStarted = false;
    }
    mOvershoot = remaining;
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return makeAutoreleased<RepeatForever>(action);
}

RepeatForever::RepeatForever(FiniteTimeAction* action) : mInner(action) {
    assert(action && "RepeatForever::create: the action is null");
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mInner->startWithTarget(target);
}

void RepeatForever::stop() {
    mInner->stop();
    Action::stop();
}

void RepeatForever::step(double dt) {
    mInner->step(dt);
    // One restart per frame at most, so an action without length cannot spin forever.
    if (getTarget() && mInner->isDone()) {
        // Read before the restart, since starting a Sequence again sets its overshoot to 0.
        const double overshoot = mInner->getOvershoot();
        mInner->startWithTarget(getTarget());
        if (overshoot > 0 && mInner->getDuration() > 0) {
            mInner->step(overshoot);
        }
    }
}

} // namespace eng

// The actions spread over time: move, scale, rotate, fade, delay, and the two that
// combine others (Sequence, RepeatForever). "To" actions read the node's value when they
// start and end exactly on the given value.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"

#include <cstdint>
#include <initializer_list>

namespace eng {

class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), mEnd(position) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 mStart;
    Vec2 mEnd;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), mEndX(scaleX), mEndY(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float mStartX = 1, mStartY = 1;
    float mEndX, mEndY;
};

// Turns the shorter way round to the given angle, as a person would expect.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), mEnd(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float mStart = 0;
    float mDelta = 0;
    float mEnd;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), mEnd(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::uint8_t mStart = 255;
    std::uint8_t mEnd;
};

class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
};

// Runs its actions one after another; the time one step overshoots its end is given to the
// next, and instant steps run in the frame the step before them ends.
class Sequence : public FiniteTimeAction {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    explicit Sequence(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return mIndex >= mActions.size(); }
    double getOvershoot() const override { return isDone() ? mOvershoot : 0.0; }

private:
    RefVector<FiniteTimeAction> mActions;
    std::size_t mIndex = 0;
    bool mCurrentStarted = false;
    double mOvershoot = 0;
};

// Restarts its action every time it ends, for as long as it is not stopped.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    explicit RepeatForever(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    bool isDone() const override { return false; }

private:
    RefPtr<FiniteTimeAction> mInner;
};

} // namespace eng

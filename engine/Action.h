// Action: something that changes a node over time (or at once), stepped by the
// ActionManager once per frame while its node runs. Time is measured in double precision;
// an action that finishes hands the time it overshot to whatever follows it (Sequence,
// RepeatForever), so a chain of steps ends on the first frame at or after its total length.
//
// Base classes only; the concrete actions are in ActionInterval.h, ActionInstant.h,
// ActionEase.h and Animate.h.
#pragma once

#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    // Binds the action to `target` and resets it to its beginning.
    virtual void startWithTarget(Node* target) { mTarget = target; }
    // Unbinds it; a stopped action does nothing more.
    virtual void stop() { mTarget = nullptr; }
    // Advances by dt seconds.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Seconds run past the end, once done (0 for an action that is not done).
    virtual double getOvershoot() const { return 0; }

    Node* getTarget() const { return mTarget; }
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }

protected:
    Action() = default;

private:
    Node* mTarget = nullptr;
    int mTag = kInvalidTag;
};

// An action with a known length in seconds.
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return mDuration; }

protected:
    explicit FiniteTimeAction(double duration) : mDuration(duration) {}

private:
    double mDuration;
};

// An action spread over its duration: update(t) receives the progress t from 0 to 1.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getOvershoot() const override;
    // t = 0 at the start, 1 at the end.
    virtual void update(float t) = 0;
    double getElapsed() const { return mElapsed; }

protected:
    explicit ActionInterval(double duration) : FiniteTimeAction(duration) {}

private:
    double mElapsed = 0;
};

} // namespace eng

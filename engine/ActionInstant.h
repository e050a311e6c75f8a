// Actions that happen at once, on their first step: CallFunc calls a function. In a
// Sequence it runs in the same frame as the end of the step before it.
#pragma once

#include "engine/Action.h"

#include <functional>

namespace eng {

class CallFunc : public FiniteTimeAction {
public:
    // The function may stop actions, remove nodes (its own target included) or ask for a
    // new scene: its target and the nodes above it stay until it returns (CallbackHold.h).
    static CallFunc* create(std::function<void()> function);

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return mDone; }
    double getOvershoot() const override { return mDone ? mOvershoot : 0.0; }

    explicit CallFunc(std::function<void()> function)
        : FiniteTimeAction(0), mFunction(std::move(function)) {}

private:
    std::function<void()> mFunction;
    bool mDone = false;
    double mOvershoot = 0;
};

} // namespace eng

/*
 * Calls a stored function once per start, keeping the whole step as overshoot.
 */
#include "engine/ActionInstant.h"

namespace eng {

CallFunc* CallFunc::create(std::function<void()> function) {
    return makeAutoreleased<CallFunc>(std::move(function));
}

void CallFunc::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mDone = false;
    mOvershoot = 0;
}

void CallFunc::step(double dt) {
    if (mDone) {
        return;
    }
    // Set before the call, so a nested step cannot call again.
    mDone = true;
    mOvershoot = dt;
    if (mFunction) {
        mFunction();
    }
}

} // namespace eng

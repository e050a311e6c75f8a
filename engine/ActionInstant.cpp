#include "engine/ActionInstant.h"

#include "engine/RefPtr.h"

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
    mDone = true;
    mOvershoot = dt;
    // The function may release the last other reference to this action.
    RefPtr<CallFunc> keep(this);
    if (mFunction) {
        mFunction();
    }
}

} // namespace eng

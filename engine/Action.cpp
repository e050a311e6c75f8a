#include "engine/Action.h"

#include <algorithm>

namespace eng {

namespace {
// Sixty steps of 1/60 s add up to a hair under one second in floating point; the
// tolerance makes them count as the whole second.
constexpr double kTimeTolerance = 1e-6;
} // namespace

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mElapsed = 0;
}

void ActionInterval::step(double dt) {
    mElapsed += dt;
    const double duration = getDuration();
    double t = 1.0;
    if (!isDone()) {
        t = std::clamp(mElapsed / duration, 0.0, 1.0);
    }
    update(static_cast<float>(t));
}

bool ActionInterval::isDone() const {
    return mElapsed >= getDuration() - kTimeTolerance;
}

double ActionInterval::getOvershoot() const {
    return isDone() ? std::max(0.0, mElapsed - getDuration()) : 0.0;
}

} // namespace eng

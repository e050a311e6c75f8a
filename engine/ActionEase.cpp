/*
 * Runs an inner action on a curved clock: the base class turns elapsed time into t, update passes
 * t through ease, and the inner action's update gets the result. That call is direct, so the inner
 * action's own step and elapsed time play no part.
 */
#include "engine/ActionEase.h"

#include <cmath>
#include <numbers>

namespace eng {

ActionEase::ActionEase(ActionInterval* inner)
    : ActionInterval(inner->getDuration()), mInner(inner) {
    assert(inner && "an eased action needs an action to ease");
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::stop() {
    mInner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end skips the curve, so rounding in ease cannot leave the inner action short of its
    // final value.
    mInner->update(t >= 1.0f ? 1.0f : ease(t));
}

EaseSineIn* EaseSineIn::create(ActionInterval* inner) {
    return makeAutoreleased<EaseSineIn>(inner);
}

float EaseSineIn::ease(float t) const {
    return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* inner) {
    return makeAutoreleased<EaseSineInOut>(inner);
}

float EaseSineInOut::ease(float t) const {
    return -(std::cos(std::numbers::pi_v<float> * t) - 1.0f) / 2.0f;
}

EaseElasticOut* EaseElasticOut::create(ActionInterval* inner, float period) {
    return makeAutoreleased<EaseElasticOut>(inner, period);
}

float EaseElasticOut::ease(float t) const {
    // Both ends are fixed here: with period 0.3 the formula gives about 1.0005 at t = 1.
    if (t <= 0.0f || t >= 1.0f) {
        return t <= 0.0f ? 0.0f : 1.0f;
    }
    const float twoPi = 2.0f * std::numbers::pi_v<float>;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - mPeriod / 4.0f) * twoPi / mPeriod) + 1.0f;
}

} // namespace eng

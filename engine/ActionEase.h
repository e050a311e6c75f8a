// Eased actions: each runs an inner action on a curved time scale f(t), with f(0) = 0 and
// f(1) = 1.
//   EaseSineIn:     f(t) = 1 - cos(t * pi / 2)
//   EaseSineInOut:  f(t) = -(cos(pi * t) - 1) / 2
//   EaseElasticOut: f(t) = 2^(-10 t) * sin((t - p / 4) * 2 pi / p) + 1, period p
#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    explicit ActionEase(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The eased time for a linear time t.
    virtual float ease(float t) const = 0;

private:
    RefPtr<ActionInterval> mInner;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* inner);
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* inner);
    using ActionEase::ActionEase;
    float ease(float t) const override;
};

class EaseElasticOut : public ActionEase {
public:
    static EaseElasticOut* create(ActionInterval* inner, float period = 0.3f);
    EaseElasticOut(ActionInterval* inner, float period) : ActionEase(inner), mPeriod(period) {}
    float ease(float t) const override;

private:
    float mPeriod;
};

} // namespace eng

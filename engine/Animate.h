// Frame animation: Animation is a list of sprite frames with one delay per frame; Animate
// plays it once on a Sprite. The first frame shows as soon as it starts, frame i from
// i * delay on, and the last frame stays when it ends. Repeat it with RepeatForever.
#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"
#include "engine/SpriteFrame.h"

namespace eng {

class Animation : public Ref {
public:
    static Animation* create(const RefVector<SpriteFrame>& frames, float delayPerUnit);
    Animation(const RefVector<SpriteFrame>& frames, float delayPerUnit)
        : mFrames(frames), mDelayPerUnit(delayPerUnit) {}

    const RefVector<SpriteFrame>& getFrames() const { return mFrames; }
    float getDelayPerUnit() const { return mDelayPerUnit; }
    double getDuration() const { return static_cast<double>(mDelayPerUnit) * mFrames.size(); }

private:
    RefVector<SpriteFrame> mFrames;
    float mDelayPerUnit;
};

class Animate : public ActionInterval {
public:
    // The target must be a Sprite.
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RefPtr<Animation> mAnimation;
    long mShownIndex = -1;
};

} // namespace eng

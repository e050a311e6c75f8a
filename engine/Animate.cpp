/*
 * Maps the progress t to a frame index and hands that frame to the sprite, only when the index
 * changes.
 */
#include "engine/Animate.h"

#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

Animation* Animation::create(const RefVector<SpriteFrame>& frames, float delayPerUnit) {
    return makeAutoreleased<Animation>(frames, delayPerUnit);
}

Animate* Animate::create(Animation* animation) {
    return makeAutoreleased<Animate>(animation);
}

Animate::Animate(Animation* animation)
    : ActionInterval(animation ? animation->getDuration() : 0), mAnimation(animation) {
    assert(animation && "Animate::create: the animation is null");
}

void Animate::startWithTarget(Node* target) {
    assert(dynamic_cast<Sprite*>(target) && "Animate runs on a Sprite only");
    ActionInterval::startWithTarget(target);
    // No frame has index -1, so the first update after each start sets a frame.
    mShownIndex = -1;
}

void Animate::update(float t) {
    auto* sprite = static_cast<Sprite*>(getTarget());
    const RefVector<SpriteFrame>& frames = mAnimation->getFrames();
    // With no frames the clamp below would get an upper bound of -1, under its lower bound of 0.
    if (!sprite || frames.empty()) {
        return;
    }
    // With 4 frames t = 0.5 gives index 2, and t = 1 gives 4, which the clamp brings down to 3.
    const auto count = static_cast<long>(frames.size());
    // The small tolerance keeps a frame boundary reached by adding up 1/60 s steps on time.
    const long index = std::clamp(
        static_cast<long>(std::floor(static_cast<double>(t) * count + 1e-4)), 0L, count - 1);
    if (index != mShownIndex) {
        mShownIndex = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)]);
    }
}

} // namespace eng

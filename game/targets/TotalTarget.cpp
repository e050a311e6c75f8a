#include "targets/TotalTarget.h"

namespace {

// How a still kind looks and measures. W is the frame's width in points before scaling;
// the hit radius is W / 2 x scale + radiusOffset, the hang distance either that radius
// plus followOffset or, where followFixed is set, exactly followOffset.
struct StillLook {
    typeTarget kind;
    const char* frame;
    float scale;
    float radiusOffset;
    float followOffset;
    bool followFromHalfWidth; // hang distance measured from W / 2, not from the radius
    bool followFixed;
};

constexpr StillLook kLooks[] = {
    {kTargetGoldBig, "goldBig.png", 1.0f, 0.0f, -2.0f, false, false},
    {kTargetGoldMedium, "goldNormal.png", 0.75f, 0.0f, 3.0f, false, false},
    {kTargetGoldSmall, "goldNormal.png", 0.4f, 0.0f, 4.5f, false, false},
    {kTargetGoldTiny, "goldNormal.png", 0.25f, 0.0f, 4.0f, false, false},
    {kTargetStoneBig, "stone-1.png", 1.0f, 0.0f, 2.0f, false, false},
    {kTargetStoneSmall, "stone-0.png", 1.0f, -3.0f, 27.0f, false, true},
    {kTargetDiamond, "diamond.png", 1.0f, 0.0f, 4.0f, false, false},
    {kTargetBone, "bone.png", 1.0f, -1.0f, -1.0f, false, false},
    {kTargetTreasureBag, "treasure-bag.png", 1.0f, -1.0f, 3.0f, true, false},
    {kTargetSkull, "skull.png", 1.0f, -0.5f, 3.5f, false, false},
};

} // namespace

TotalTarget* TotalTarget::create(typeTarget kind) {
    TotalTarget* target = eng::makeAutoreleased<TotalTarget>();
    target->mTypeTarget = kind;
    target->initEntity();
    target->setAnchorPoint({0.5f, 0.5f});
    return target;
}

void TotalTarget::initEntity() {
    BaseTarget::initEntity();
    for (const StillLook& look : kLooks) {
        if (look.kind != mTypeTarget) {
            continue;
        }
        initWithSpriteFrameName(look.frame);
        if (look.scale != 1.0f) {
            setScale(look.scale);
        }
        const float halfWidth = getContentSize().width * 0.5f;
        mRadiusTarget = halfWidth * getScaleX() + look.radiusOffset;
        if (look.followFixed) {
            mRadiusFollow = look.followOffset;
        } else {
            mRadiusFollow =
                (look.followFromHalfWidth ? halfWidth : mRadiusTarget) + look.followOffset;
        }
        return;
    }
}

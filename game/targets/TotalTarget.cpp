/*
 * Builds a still target from its kind's table line; create sets the kind first because initEntity
 * reads it.
 */
#include "targets/TotalTarget.h"

#include <cassert>

TotalTarget* TotalTarget::create(typeTarget kind) {
    assert(targetKind(kind).body == TargetBody::Still &&
           "TotalTarget makes the still kinds; a mouse or a barrel has its own class");
    TotalTarget* target = eng::makeAutoreleased<TotalTarget>();
    target->mTypeTarget = kind;
    target->initEntity();
    target->setAnchorPoint({0.5f, 0.5f});
    return target;
}

void TotalTarget::initEntity() {
    BaseTarget::initEntity();
    const TargetKind& kind = targetKind(mTypeTarget);
    initWithSpriteFrameName(kind.frame);
    if (kind.scale != 1.0f) {
        setScale(kind.scale);
    }
    // Needs the loaded frame's width: medium gold, 80 wide at 0.75, gets radius 30 and hangs 33.
    measureShape();
}

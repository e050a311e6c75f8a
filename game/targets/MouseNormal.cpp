/*
 * Makes an autoreleased plain mouse, with initWalk setting kind, place and walk.
 */
#include "targets/MouseNormal.h"

MouseNormal* MouseNormal::create(typeTarget kind, eng::Vec2 start, eng::Vec2 end) {
    MouseNormal* mouse = eng::makeAutoreleased<MouseNormal>();
    mouse->initWalk(kind, start, end);
    return mouse;
}

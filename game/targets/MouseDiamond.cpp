/*
 * Makes an autoreleased diamond mouse whose walk initWalk has already set up.
 */
#include "targets/MouseDiamond.h"

MouseDiamond* MouseDiamond::create(typeTarget kind, eng::Vec2 start, eng::Vec2 end) {
    MouseDiamond* mouse = eng::makeAutoreleased<MouseDiamond>();
    mouse->initWalk(kind, start, end);
    return mouse;
}

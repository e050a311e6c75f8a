/*
 * Creates both listener kinds autoreleased; once added, the dispatcher's reference keeps a
 * listener alive.
 */
#include "engine/EventListener.h"

namespace eng {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return makeAutoreleased<EventListenerTouchOneByOne>();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    return makeAutoreleased<EventListenerKeyboard>();
}

} // namespace eng

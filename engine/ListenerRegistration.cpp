/*
 * Keeps at most one listener in the director's event dispatcher: add empties the slot through
 * reset before filling it, and reset leaves a director that no longer exists alone.
 */
#include "engine/ListenerRegistration.h"

#include "engine/Director.h"

#include <cassert>

namespace eng {

void ListenerRegistration::add(EventListener* listener, int priority) {
    assert(listener && "ListenerRegistration::add: make the listener first (create())");
    // Overwriting mListener without this would leave the old listener registered.
    reset();
    mListener = listener;
    Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        listener, priority, mReceiver);
}

void ListenerRegistration::reset() {
    if (!mListener) {
        return;
    }
    if (Director* director = Director::getInstanceIfExists()) {
        director->getEventDispatcher().removeEventListener(mListener.get());
    }
    mListener.reset();
}

} // namespace eng

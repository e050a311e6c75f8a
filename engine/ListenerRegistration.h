// ListenerRegistration: one input listener that a node registers with the director's event
// dispatcher at a fixed priority, taken out again when the registration is reset, replaced
// or destroyed. The node is the listener's receiver: its handlers run under a CallbackHold
// of it (CallbackHold.h). At exit the director may be gone before the node, and its
// listeners with it: then there is nothing left to take out. Used by the game's buttons,
// dialogs and overlays. Main thread only.
#pragma once

#include "engine/EventListener.h"
#include "engine/RefPtr.h"

namespace eng {

class Node;

class ListenerRegistration {
public:
    // `receiver`: the node that owns this registration (null: none), as a field of it.
    explicit ListenerRegistration(Node* receiver) : mReceiver(receiver) {}
    ~ListenerRegistration() { reset(); }
    ListenerRegistration(const ListenerRegistration&) = delete;
    ListenerRegistration& operator=(const ListenerRegistration&) = delete;

    // Takes out the listener held, if any, then registers `listener` at `priority` (lower
    // priorities are served first) for the receiver and holds it.
    void add(EventListener* listener, int priority);
    // Takes the listener out of the dispatcher; a no-op when none is held.
    void reset();
    EventListener* get() const { return mListener.get(); }

private:
    Node* mReceiver;
    RefPtr<EventListener> mListener;
};

} // namespace eng

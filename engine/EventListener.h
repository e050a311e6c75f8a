// Input listeners. A touch listener handles one touch at a time: the touch goes to the
// listeners in priority order until one that swallows claims it (its onTouchBegan returns
// true); only the listeners that claimed a touch get its moves and its end. Keyboard
// listeners get every key and gamepad button (KeyCode.h), in priority order, until one
// stops the event.
//
// Listeners are added to the director's EventDispatcher, which holds a reference to each,
// and while a handler runs, to the listener's receiver and the nodes above it (see
// CallbackHold.h).
#pragma once

#include "engine/Geometry.h"
#include "engine/KeyCode.h"
#include "engine/Ref.h"

#include <functional>

namespace eng {

class Node;

// One finger (or the mouse): where it is, in design points.
class Touch {
public:
    explicit Touch(Vec2 location = {}) : mLocation(location), mStart(location) {}
    Vec2 getLocation() const { return mLocation; }
    Vec2 getStartLocation() const { return mStart; }
    void moveTo(Vec2 location) { mLocation = location; }

private:
    Vec2 mLocation;
    Vec2 mStart;
};

// Passed to every handler; a handler may stop it from reaching later listeners.
class Event {
public:
    void stopPropagation() { mStopped = true; }
    bool isStopped() const { return mStopped; }

private:
    bool mStopped = false;
};

class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const { return mEnabled; }

    // Bookkeeping of the dispatcher.
    bool isRegistered() const { return mRegistered; }
    Node* getSceneGraphNode() const { return mNode; }
    // The node whose handlers these are: the scene-graph node, or the node named when the
    // listener was added at a fixed priority; null for a listener of no node.
    Node* getReceiver() const { return mNode ? mNode : mReceiver; }
    int getFixedPriority() const { return mFixedPriority; }
    unsigned long getOrderOfArrival() const { return mOrderOfArrival; }

private:
    friend class EventDispatcher;
    bool mEnabled = true;
    bool mRegistered = false;
    Node* mNode = nullptr;
    Node* mReceiver = nullptr;
    int mFixedPriority = 0;
    unsigned long mOrderOfArrival = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    // Return true to claim the touch.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps it from every later listener.
    void setSwallowTouches(bool swallow) { mSwallowTouches = swallow; }
    bool isSwallowTouches() const { return mSwallowTouches; }

private:
    bool mSwallowTouches = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

} // namespace eng

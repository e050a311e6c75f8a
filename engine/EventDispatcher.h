// EventDispatcher: delivers touches and keys to the registered listeners. Owned by the
// Director, which dispatches at the start of every frame (never during a fade).
//
// Touch order: fixed priorities below zero (lowest first), then the scene-graph listeners
// (topmost drawn node first; only nodes in the running scene), then fixed priorities from
// zero up; equal priorities keep their registration order. Handlers may add or remove
// listeners, or replace the scene: a dispatch works on a snapshot, skips listeners removed
// meanwhile and leaves new ones for the next event. Each handler runs under a CallbackHold of
// its listener's receiver, so it may remove the receiver's whole screen.
#pragma once

#include "engine/EventListener.h"
#include "engine/RefPtr.h"

#include <vector>

namespace eng {

class Node;
class Scene;

class EventDispatcher {
public:
    // `priority` must not be 0 (zero is the scene-graph band). `receiver` is the node whose
    // handlers these are (null: none); it must take the listener out before it is destroyed,
    // or its destruction does.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority,
                                           Node* receiver = nullptr);
    // The listener follows `node`: it takes part while the node is in the running scene,
    // ordered by where the node draws, and is removed when the node is cleaned up.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    // Removes the scene-graph listeners of `node` and the fixed-priority ones it receives.
    void removeEventListenersForReceiver(const Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const { return mListeners.size(); }

    void dispatchTouchBegan(Scene* runningScene, Vec2 location);
    void dispatchTouchMoved(Vec2 location);
    void dispatchTouchEnded(Vec2 location);
    // Ends a touch without a release (the scene went away, the window lost focus).
    void dispatchTouchCancelled();
    void dispatchKey(KeyCode key, bool pressed);
    bool isTouchActive() const { return mTouchActive; }

private:
    void add(EventListener* listener);
    // Defined in the .cpp, its one user.
    template <class Matches> void removeWhere(Matches matches);
    std::vector<RefPtr<EventListener>> touchOrder(Scene* runningScene) const;
    void endTouch(Vec2 location, bool cancelled);

    std::vector<RefPtr<EventListener>> mListeners;
    std::vector<RefPtr<EventListenerTouchOneByOne>> mClaimers;
    Touch mTouch;
    bool mTouchActive = false;
    unsigned long mNextOrder = 1;
};

} // namespace eng

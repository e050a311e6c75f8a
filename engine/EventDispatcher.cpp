/*
 * Keeps the registered listeners and turns each touch or key into handler calls. A touch is a
 * small state machine: Began asks the listeners in touchOrder() and records those that claim it in
 * mClaimers, Moved goes to these alone, and Ended or Cancelled empties the list. Keys have no such
 * state and are sorted afresh for every event. Dispatches walk copies that hold references, and
 * removal clears mRegistered, which is how a dispatch already under way learns to skip a listener.
 */
#include "engine/EventDispatcher.h"

#include "engine/CallbackHold.h"
#include "engine/Layer.h"
#include "engine/Node.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace eng {

// New listeners go at the end, so mListeners stays in registration order; the stable sorts below
// rely on this to break ties.
void EventDispatcher::add(EventListener* listener) {
    assert(listener && "addEventListener(null)");
    assert(!listener->mRegistered && "this listener is already added; create another one");
    listener->mRegistered = true;
    listener->mOrderOfArrival = mNextOrder++;
    mListeners.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority,
                                                        Node* receiver) {
    assert(priority != 0 && "fixed priority 0 is reserved for scene-graph listeners");
    listener->mFixedPriority = priority;
    // A null mNode is what marks a fixed-priority listener in touchOrder(); the receiver is kept
    // apart from it.
    listener->mNode = nullptr;
    listener->mReceiver = receiver;
    add(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(node && "a scene-graph listener needs its node");
    // Zero also places the listener among keyboard listeners, which are sorted by this number
    // alone: after -1 and before 5.
    listener->mFixedPriority = 0;
    listener->mNode = node;
    listener->mReceiver = nullptr;
    add(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->mRegistered) {
        return;
    }
    // The flag goes first, for any dispatch holding a copy of the list. The extra reference delays
    // the listener's destruction until the vector is whole again, since destroying its handlers
    // can run other code.
    listener->mRegistered = false;
    RefPtr<EventListener> keep(listener);
    std::erase_if(mListeners, [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
}

template <class Matches> void EventDispatcher::removeWhere(Matches matches) {
    // Holds the matches until the function returns, so none is destroyed while the vector is being
    // erased from.
    std::vector<RefPtr<EventListener>> removed;
    for (const RefPtr<EventListener>& listener : mListeners) {
        if (matches(*listener)) {
            listener->mRegistered = false;
            removed.push_back(listener);
        }
    }
    std::erase_if(mListeners, [](const RefPtr<EventListener>& l) { return !l->mRegistered; });
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    // Compares the scene-graph node only; a fixed-priority listener that merely names this node as
    // receiver stays.
    removeWhere([node](const EventListener& listener) { return listener.mNode == node; });
}

void EventDispatcher::removeEventListenersForReceiver(const Node* node) {
    removeWhere([node](const EventListener& listener) { return listener.getReceiver() == node; });
}

void EventDispatcher::removeAllEventListeners() {
    for (const RefPtr<EventListener>& listener : mListeners) {
        listener->mRegistered = false;
    }
    // The member list is already empty when the listeners are released. A touch in progress stays
    // active without claimers until its end or cancel arrives.
    std::vector<RefPtr<EventListener>> removed;
    removed.swap(mListeners);
    mClaimers.clear();
}

namespace {
// Draw order of every node in the scene: what draws later is on top.
void collectDrawOrder(Node* node, std::map<const Node*, std::pair<float, long>>& order,
                      long& counter) {
    // Skips the whole subtree, so a listener on a node under a hidden parent gets no touches.
    if (!node->isVisible()) {
        return;
    }
    const RefVector<Node>& children = node->getChildren();
    // Children with a negative local Z draw before their parent, the others after it. The loop
    // stops at the first that is not negative, so it relies on children being sorted by local Z.
    // With children at -1 and 2, the numbers are 0 for the first child, 1 for the parent and 2 for
    // the second child.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(children[i], order, counter);
    }
    // Pairs compare by global Z first; the counter decides only between equal ones.
    order[node] = {node->getGlobalZOrder(), counter++};
    for (; i < children.size(); ++i) {
        collectDrawOrder(children[i], order, counter);
    }
}
} // namespace

std::vector<RefPtr<EventListener>> EventDispatcher::touchOrder(Scene* runningScene) const {
    std::map<const Node*, std::pair<float, long>> drawOrder;
    long counter = 0;
    if (runningScene) {
        collectDrawOrder(runningScene, drawOrder, counter);
    }
    std::vector<RefPtr<EventListener>> before, graph, after;
    for (const RefPtr<EventListener>& listener : mListeners) {
        if (!dynamic_cast<EventListenerTouchOneByOne*>(listener.get())) {
            continue;
        }
        if (listener->mNode) {
            // Leaves out nodes that are hidden, outside the scene or not running. It also ensures
            // that the at() calls in the sort find their entry. With no running scene the map is
            // empty and only fixed priorities remain.
            if (drawOrder.count(listener->mNode) && listener->mNode->isRunning()) {
                graph.push_back(listener);
            }
        } else {
            (listener->mFixedPriority < 0 ? before : after).push_back(listener);
        }
    }
    auto byPriority = [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
        return a->mFixedPriority < b->mFixedPriority;
    };
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    std::stable_sort(graph.begin(), graph.end(),
                     [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         // Greater comes first, so the topmost node is asked first: {1, 0} goes
                         // before {0, 5}, and that before {0, 3}.
                         return drawOrder.at(a->mNode) > drawOrder.at(b->mNode);
                     });
    before.insert(before.end(), graph.begin(), graph.end());
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

void EventDispatcher::dispatchTouchBegan(Scene* runningScene, Vec2 location) {
    // One touch at a time: a second Began is ignored until the first has ended.
    if (mTouchActive) {
        return;
    }
    mTouch = Touch(location);
    mTouchActive = true;
    mClaimers.clear();
    for (const RefPtr<EventListener>& listener : touchOrder(runningScene)) {
        auto* touchListener = static_cast<EventListenerTouchOneByOne*>(listener.get());
        // Checked at each turn, because an earlier handler may have removed or disabled this
        // listener.
        if (!listener->mRegistered || !listener->mEnabled || !touchListener->onTouchBegan) {
            continue;
        }
        Event event;
        // The lambda limits the hold to the handler call and still passes its result out.
        const bool claimed = [&] {
            CallbackHold hold(listener->getReceiver());
            return touchListener->onTouchBegan(&mTouch, &event);
        }();
        if (claimed) {
            // A claim without swallowing lets the loop go on, so one touch can have several
            // claimers.
            mClaimers.emplace_back(touchListener);
            if (touchListener->isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchTouchMoved(Vec2 location) {
    if (!mTouchActive) {
        return;
    }
    mTouch.moveTo(location);
    // A copy, because a handler may end the touch or remove all listeners, which changes
    // mClaimers. Being disabled after the claim does not stop the moves; only removal does.
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers = mClaimers;
    for (const RefPtr<EventListenerTouchOneByOne>& listener : claimers) {
        if (listener->mRegistered && listener->onTouchMoved) {
            CallbackHold hold(listener->getReceiver());
            Event event;
            listener->onTouchMoved(&mTouch, &event);
        }
    }
}

void EventDispatcher::dispatchTouchEnded(Vec2 location) {
    endTouch(location, false);
}

void EventDispatcher::dispatchTouchCancelled() {
    // A cancel brings no position of its own, so the last known one is used.
    endTouch(mTouch.getLocation(), true);
}

void EventDispatcher::endTouch(Vec2 location, bool cancelled) {
    if (!mTouchActive) {
        return;
    }
    mTouch.moveTo(location);
    // State is reset before any handler runs, so a cancel raised from inside one returns at once
    // and no claimer is told twice.
    mTouchActive = false;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers;
    claimers.swap(mClaimers);
    for (const RefPtr<EventListenerTouchOneByOne>& listener : claimers) {
        const auto& handler = cancelled ? listener->onTouchCancelled : listener->onTouchEnded;
        if (listener->mRegistered && handler) {
            CallbackHold hold(listener->getReceiver());
            Event event;
            handler(&mTouch, &event);
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    std::vector<RefPtr<EventListener>> order;
    for (const RefPtr<EventListener>& listener : mListeners) {
        if (dynamic_cast<EventListenerKeyboard*>(listener.get())) {
            order.push_back(listener);
        }
    }
    // Draw order plays no part for keys: scene-graph listeners all have priority 0 and keep their
    // registration order.
    std::stable_sort(order.begin(), order.end(),
                     [](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) {
                         return a->mFixedPriority < b->mFixedPriority;
                     });
    // One event serves the whole loop, and stopping it ends the dispatch.
    Event event;
    for (const RefPtr<EventListener>& listener : order) {
        auto* keyboard = static_cast<EventListenerKeyboard*>(listener.get());
        const auto& handler = pressed ? keyboard->onKeyPressed : keyboard->onKeyReleased;
        if (!listener->mRegistered || !listener->mEnabled || !handler) {
            continue;
        }
        // Only running matters here; unlike for touches, a hidden node still gets keys.
        if (listener->mNode && !listener->mNode->isRunning()) {
            continue;
        }
        {
            CallbackHold hold(listener->getReceiver());
            handler(key, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

} // namespace eng

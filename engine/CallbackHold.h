// CallbackHold: the one lifetime rule for the callbacks the engine runs, and the hold that
// carries it out. Used by the EventDispatcher (touch and key handlers, and so every button),
// the ActionManager (every action's step, and so CallFunc) and the Scheduler (per-frame
// updates, timers and run-once callbacks).
//
// The rule: while the engine runs a callback it holds a reference to the callback's receiver
// and to every node above the receiver, from the call until it returns. The receiver is the
// node the callback belongs to: an action's or a timer's node, a scene-graph listener's node,
// the node named when a fixed-priority listener was added (EventDispatcher,
// ListenerRegistration). So a callback may remove its receiver or the whole screen the
// receiver sits in, stop its own action or ask for another scene, and still use the receiver
// and the nodes above it (a raw `this` of any of them) until it returns; whatever nothing
// else holds goes when the call is over. Call sites need no reference of their own.
//
// A callback that calls a node neither its receiver nor above it (a sibling, another screen,
// a button pressed from a free key handler) captures an eng::RefPtr of that node, never a raw
// pointer: `[button = eng::RefPtr(button)] { button->activate(); }`. Never capture a RefPtr of
// a node above the receiver: that node holds the receiver, so the pair would hold each other
// for ever; the rule already covers them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace eng {

class Node;

class CallbackHold {
public:
    // Holds `receiver` and every node above it, as they are now; null holds nothing.
    explicit CallbackHold(Node* receiver);
    // Lets go of them, the receiver first.
    ~CallbackHold();
    CallbackHold(const CallbackHold&) = delete;
    CallbackHold& operator=(const CallbackHold&) = delete;

private:
    // Deep enough for every screen of the game; deeper chains go on in mDeeper.
    static constexpr std::size_t kNear = 12;
    // Only the first mNearCount are set: a hold is made for every callback of every frame.
    std::array<Node*, kNear> mNear;
    std::size_t mNearCount = 0;
    std::vector<Node*> mDeeper;
};

} // namespace eng

// ActionManager: steps every running action once per frame, in the order the actions were
// started. Owned by the Director; nodes reach it through runAction/stopAction.
//
// Safe to change from inside an action's callback: stopping marks the entry dead (it is
// skipped, and its references are dropped after the loop); actions started during the loop
// step from the next frame on. Each entry holds a reference to its action and to its node,
// so neither goes away while the loop still refers to it; each step runs under a CallbackHold
// of its node (see CallbackHold.h). Outside the loop a stopped action's references are
// dropped before the call that stopped it returns.
//
// Stopping a node's actions (as every node's cleanup does when a scene is left) looks at
// that node's own actions only: a hash look-up, then a binary search for each.
#pragma once

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace eng {

class ActionManager {
public:
    void addAction(Action* action, Node* target);
    // Looks through every running action: meant for the odd single stop.
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);
    void removeAllActionsFromTarget(const Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    std::size_t getNumberOfRunningActions() const;

    // Steps the actions of every node that is not paused by dt seconds.
    void update(double dt);

private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        // Start order, from 1: ascending along mEntries.
        std::uint64_t id = 0;
        bool dead = false;
    };
    // The entry of `id`, dead or alive, while it is in mEntries.
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    // The id of the first live entry of `target` with `tag`, or 0.
    std::uint64_t findByTag(int tag, const Node* target) const;
    void kill(Entry& entry);
    // Drops the references of the entries killed since the last call (not while stepping),
    // and the dead entries themselves once they are as many as the live ones.
    void compact();

    // In start order. A dead entry stays, without references once compacted, until dead
    // entries are half of them.
    std::vector<Entry> mEntries;
    std::size_t mDeadCount = 0;
    // The ids of each node's live entries, in start order; a node without any has no key.
    std::unordered_map<const Node*, std::vector<std::uint64_t>> mIdsByTarget;
    // Killed entries whose references compact has still to drop.
    std::vector<std::uint64_t> mKilled;
    std::uint64_t mNextId = 1;
    bool mUpdating = false;
};

} // namespace eng

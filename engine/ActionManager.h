// ActionManager: steps every running action once per frame, in the order the actions were
// started. Owned by the Director; nodes reach it through runAction/stopAction.
//
// Safe to change from inside an action's callback: stopping marks the entry dead (it is
// skipped and dropped after the loop); actions started during the loop step from the next
// frame on. Each entry holds a reference to its action and to its node, so neither goes
// away while the loop still refers to it.
#pragma once

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <vector>

namespace eng {

class ActionManager {
public:
    void addAction(Action* action, Node* target);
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
        bool dead = false;
    };
    void kill(Entry& entry);
    void compact();

    std::vector<Entry> mEntries;
    bool mUpdating = false;
};

} // namespace eng

/*
 * Keeps the running actions in one list in starting order and steps them each frame. Removal has
 * two stages: kill marks an entry dead and stops its action, then compact drops the dead entries.
 * While update is looping compact does nothing, so indexes stay valid when a callback adds or
 * removes actions; update compacts once the loop is over. Lookups and counts skip dead entries.
 */
#include "engine/ActionManager.h"

#include <algorithm>

namespace eng {

void ActionManager::addAction(Action* action, Node* target) {
    assert(action && target && "addAction needs an action and a node");
    assert(!action->getTarget() && "this action is already running; create a new one");
    mEntries.push_back({target, action, false});
    action->startWithTarget(target);
}

// The mark goes first, so a removal triggered from within stop finds the entry dead and returns.
// The local reference keeps the action alive through stop, even if the entry is dropped meanwhile.
void ActionManager::kill(Entry& entry) {
    if (entry.dead) {
        return;
    }
    entry.dead = true;
    RefPtr<Action> action = entry.action;
    action->stop();
}

void ActionManager::removeAction(Action* action) {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].action == action && !mEntries[i].dead) {
            kill(mEntries[i]);
            break;
        }
    }
    compact();
}

// Stops only the earliest started live match; others with the same tag on this node run on.
void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        Entry& entry = mEntries[i];
        if (!entry.dead && entry.target.get() == target && entry.action->getTag() == tag) {
            kill(entry);
            break;
        }
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (mEntries[i].target.get() == target) {
            kill(mEntries[i]);
        }
    }
    compact();
}

void ActionManager::removeAllActions() {
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        kill(mEntries[i]);
    }
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (const Entry& entry : mEntries) {
        if (!entry.dead && entry.target.get() == target && entry.action->getTag() == tag) {
            return entry.action.get();
        }
    }
    return nullptr;
}

// Actions of a paused node count as well, as they are still in the list.
std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(),
                      [&](const Entry& e) { return !e.dead && e.target.get() == target; }));
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return static_cast<std::size_t>(
        std::count_if(mEntries.begin(), mEntries.end(), [](const Entry& e) { return !e.dead; }));
}

void ActionManager::update(double dt) {
    mUpdating = true;
    // Entries added while stepping sit past `count` and wait for the next frame. Indexes,
    // not references: the vector may grow while an action runs.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A paused node's actions get no time at all, so they resume where they were.
        if (mEntries[i].dead || mEntries[i].target->isPaused()) {
            continue;
        }
        RefPtr<Action> action = mEntries[i].action;
        action->step(dt);
        if (!mEntries[i].dead && action->isDone()) {
            kill(mEntries[i]);
        }
    }
    // Cleared first, as compact returns at once while the flag is set.
    mUpdating = false;
    compact();
}

void ActionManager::compact() {
    if (mUpdating) {
        return;
    }
    // Moving the dead entries out first: releasing them may run destructors that stop
    // further actions.
    std::vector<Entry> dead;
    // The stable partition keeps the live entries in starting order: A, dead B, C becomes A, C, B,
    // and B is cut off.
    auto firstDead = std::stable_partition(mEntries.begin(), mEntries.end(),
                                           [](const Entry& e) { return !e.dead; });
    std::move(firstDead, mEntries.end(), std::back_inserter(dead));
    mEntries.erase(firstDead, mEntries.end());
}

} // namespace eng

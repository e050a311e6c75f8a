#include "engine/ActionManager.h"

#include "engine/CallbackHold.h"

#include <algorithm>

namespace eng {

void ActionManager::addAction(Action* action, Node* target) {
    assert(action && target && "addAction needs an action and a node");
    assert(!action->getTarget() && "this action is already running; create a new one");
    const std::uint64_t id = mNextId++;
    mEntries.push_back({target, action, id, false});
    mIdsByTarget[target].push_back(id);
    action->startWithTarget(target);
}

ActionManager::Entry* ActionManager::find(std::uint64_t id) {
    return const_cast<Entry*>(std::as_const(*this).find(id));
}

const ActionManager::Entry* ActionManager::find(std::uint64_t id) const {
    auto it = std::lower_bound(mEntries.begin(), mEntries.end(), id,
                               [](const Entry& e, std::uint64_t wanted) { return e.id < wanted; });
    return it != mEntries.end() && it->id == id ? &*it : nullptr;
}

void ActionManager::kill(Entry& entry) {
    if (entry.dead) {
        return;
    }
    entry.dead = true;
    ++mDeadCount;
    mKilled.push_back(entry.id);
    // removeAllActionsFromTarget takes the node's ids out before killing them.
    if (auto ids = mIdsByTarget.find(entry.target.get()); ids != mIdsByTarget.end()) {
        std::erase(ids->second, entry.id);
        if (ids->second.empty()) {
            mIdsByTarget.erase(ids);
        }
    }
    // `entry` may move while the action stops (a stop may start another action).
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

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (const std::uint64_t id = findByTag(tag, target)) {
        kill(*find(id));
    }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    if (auto ids = mIdsByTarget.find(target); ids != mIdsByTarget.end()) {
        const std::vector<std::uint64_t> stopping = std::move(ids->second);
        mIdsByTarget.erase(ids);
        for (std::uint64_t id : stopping) {
            kill(*find(id));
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
    const std::uint64_t id = findByTag(tag, target);
    return id ? find(id)->action.get() : nullptr;
}

std::uint64_t ActionManager::findByTag(int tag, const Node* target) const {
    auto ids = mIdsByTarget.find(target);
    if (ids == mIdsByTarget.end()) {
        return 0;
    }
    for (std::uint64_t id : ids->second) {
        if (find(id)->action->getTag() == tag) {
            return id;
        }
    }
    return 0;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    auto ids = mIdsByTarget.find(target);
    return ids == mIdsByTarget.end() ? 0 : ids->second.size();
}

std::size_t ActionManager::getNumberOfRunningActions() const {
    return mEntries.size() - mDeadCount;
}

void ActionManager::update(double dt) {
    mUpdating = true;
    // Entries added while stepping sit past `count` and wait for the next frame. Indexes,
    // not references: the vector may grow while an action runs.
    const std::size_t count = mEntries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (mEntries[i].dead || mEntries[i].target->isPaused()) {
            continue;
        }
        // The action is held too: a step that stops it must not end it while it runs.
        RefPtr<Action> action = mEntries[i].action;
        {
            CallbackHold hold(mEntries[i].target.get());
            action->step(dt);
        }
        if (!mEntries[i].dead && action->isDone()) {
            kill(mEntries[i]);
        }
    }
    mUpdating = false;
    compact();
}

void ActionManager::compact() {
    if (mUpdating) {
        return;
    }
    struct References {
        RefPtr<Node> target;
        RefPtr<Action> action;
    };
    // Declared first, so released last: releasing may run destructors that stop further
    // actions, and by then this call is done with the entries. Released in start order.
    std::vector<References> dropped;
    std::sort(mKilled.begin(), mKilled.end());
    dropped.reserve(mKilled.size());
    for (std::uint64_t id : mKilled) {
        Entry* entry = find(id);
        dropped.push_back({std::move(entry->target), std::move(entry->action)});
    }
    mKilled.clear();
    if (mDeadCount * 2 > mEntries.size()) {
        std::erase_if(mEntries, [](const Entry& e) { return e.dead; });
        mDeadCount = 0;
    }
}

} // namespace eng

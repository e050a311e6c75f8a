/*
 * Keeps two lists, per-frame updates and timers, and runs them in that order from update().
 * Removal takes two steps: the unschedule methods mark entries dead, and compact() erases them
 * once no loop is running, so indexes stay valid while callbacks change the lists. The entries
 * hold plain node pointers and take no reference, so a node must be unscheduled before it is
 * destroyed.
 */
#include "engine/Scheduler.h"

#include "engine/CallbackHold.h"
#include "engine/Node.h"

#include <algorithm>
#include <cassert>

namespace eng {

namespace {
// Sums of binary fractions can land just short of the interval; without this slack a timer due at
// 1 s could fire a frame late.
constexpr double kTimeTolerance = 1e-6;
} // namespace

void Scheduler::scheduleUpdate(Node* target) {
    for (UpdateEntry& entry : mUpdates) {
        if (entry.target == target && !entry.dead) {
            return;
        }
    }
    mUpdates.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : mUpdates) {
        if (entry.target == target) {
            entry.dead = true;
        }
    }
    compact();
}

void Scheduler::schedule(std::function<void(float)> callback, Node* target, float interval,
                         unsigned repeat, float delay, const std::string& key) {
    assert(target && callback && "schedule needs a node and a callback");
    assert(!key.empty() && "schedule needs a key to unschedule it by");
    // A live timer with this key keeps its callback, delay, repeats and elapsed time; only the
    // interval changes, and the new callback is dropped.
    for (Timer& timer : mTimers) {
        if (!timer.dead && timer.target == target && timer.key == key) {
            timer.interval = interval;
            return;
        }
    }
    mTimers.push_back({target, key, std::move(callback), interval, delay, repeat});
}

void Scheduler::unschedule(const std::string& key, const Node* target) {
    for (Timer& timer : mTimers) {
        if (timer.target == target && timer.key == key) {
            timer.dead = true;
        }
    }
    compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (Timer& timer : mTimers) {
        if (timer.target == target) {
            timer.dead = true;
        }
    }
    for (UpdateEntry& entry : mUpdates) {
        if (entry.target == target) {
            entry.dead = true;
        }
    }
    compact();
}

void Scheduler::unscheduleAll() {
    for (Timer& timer : mTimers) {
        timer.dead = true;
    }
    for (UpdateEntry& entry : mUpdates) {
        entry.dead = true;
    }
    compact();
}

bool Scheduler::isScheduled(const std::string& key, const Node* target) const {
    return std::any_of(mTimers.begin(), mTimers.end(), [&](const Timer& t) {
        return !t.dead && t.target == target && t.key == key;
    });
}

void Scheduler::update(double dt) {
    mUpdating = true;
    runUpdates(dt);
    runTimers(dt);
    mUpdating = false;
    compact();
}

void Scheduler::runUpdates(double dt) {
    const std::size_t count = mUpdates.size();
    for (std::size_t i = 0; i < count; ++i) {
        // `dead` is tested first: a dead entry's node may already be destroyed, so its pointer
        // must not be followed.
        if (mUpdates[i].dead || mUpdates[i].target->isPaused()) {
            continue;
        }
        Node* target = mUpdates[i].target;
        CallbackHold hold(target);
        target->update(static_cast<float>(dt));
    }
}

void Scheduler::runTimers(double dt) {
    const std::size_t count = mTimers.size();
    for (std::size_t i = 0; i < count; ++i) {
        Timer& timer = mTimers[i];
        if (timer.dead || timer.target->isPaused()) {
            continue;
        }
        timer.elapsed += dt;
        const double due = timer.firstCall ? timer.delay : timer.interval;
        if (timer.elapsed >= due - kTimeTolerance) {
            fire(i, timer.elapsed);
        }
    }
}

void Scheduler::fire(std::size_t index, double elapsed) {
    Timer& timer = mTimers[index];
    // The timer's state is settled before the callback runs. Time past the due point is not
    // carried over: with interval 0.1 and steps of 0.06 the callback gets 0.12 and counting
    // restarts at 0.
    timer.elapsed = 0;
    timer.firstCall = false;
    // Testing kRepeatForever first keeps a 0 from being decremented and wrapping round; a count of
    // 1 becomes 0 here, so this call is the last.
    if (timer.repeatsLeft != kRepeatForever && --timer.repeatsLeft == 0) {
        timer.dead = true;
    }
    // Copies: the callback may unschedule itself or grow the timer list.
    CallbackHold hold(timer.target);
    std::function<void(float)> callback = timer.callback;
    callback(static_cast<float>(elapsed));
}

void Scheduler::compact() {
    if (mUpdating) {
        return;
    }
    std::erase_if(mTimers, [](const Timer& t) { return t.dead; });
    std::erase_if(mUpdates, [](const UpdateEntry& e) { return e.dead; });
}

} // namespace eng

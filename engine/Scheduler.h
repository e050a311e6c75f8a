// Scheduler: per-frame updates and interval timers of nodes. Owned by the Director, which
// runs it after the actions each frame: first every per-frame update, then every timer and
// run-once callback, each group in the order it was scheduled.
//
// An interval timer fires when its elapsed time reaches the interval within a small
// tolerance (sixty 1/60 s frames make exactly one second), then counts from zero again; it
// fires at most once per frame. Entries of paused nodes (a node is paused until it enters
// the running scene) do not advance. Scheduling and unscheduling from inside a callback is
// safe: removed entries are skipped, new ones start counting from the next loop. Each
// callback runs under a CallbackHold of its node, so it may remove the node or its screen.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;

class Scheduler {
public:
    static constexpr unsigned kRepeatForever = 0;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    // `repeat` is the number of calls (kRepeatForever: no limit); the first call comes
    // `delay` seconds after scheduling, the next ones every `interval` seconds. An existing
    // key of the same node keeps its place and takes the new interval.
    void schedule(std::function<void(float)> callback, Node* target, float interval,
                  unsigned repeat, float delay, const std::string& key);
    void unschedule(const std::string& key, const Node* target);
    void unscheduleAllForTarget(const Node* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const Node* target) const;

    void update(double dt);

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        double interval;
        double delay;
        unsigned repeatsLeft;
        double elapsed = 0;
        bool firstCall = true;
        bool dead = false;
    };
    struct UpdateEntry {
        Node* target;
        bool dead = false;
    };
    void runUpdates(double dt);
    void runTimers(double dt);
    void fire(std::size_t index, double elapsed);
    void compact();

    std::vector<UpdateEntry> mUpdates;
    std::vector<Timer> mTimers;
    bool mUpdating = false;
};

} // namespace eng

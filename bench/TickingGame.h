// TickingGame: the game with a timer of the benchmark's own, called every frame from the
// launch on, on a node outside every scene so that screen changes do not stop it. Used by the
// start-up and the window frame benchmarks.
#pragma once

#include "app/GameApp.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

class TickingGame : public GameApp {
public:
    bool applicationDidFinishLaunching() override {
        if (!GameApp::applicationDidFinishLaunching()) {
            return false;
        }
        mClock = eng::Node::create();
        mClock->resume();
        eng::Director::getInstance().getScheduler().schedule(
            [this](float dt) { tick(dt); }, mClock.get(), 0, eng::Scheduler::kRepeatForever, 0,
            "measure");
        return true;
    }

protected:
    // Once a frame, with the frame's seconds.
    virtual void tick(float dt) = 0;

private:
    eng::RefPtr<eng::Node> mClock;
};

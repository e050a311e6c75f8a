/*
 * Drives the scheduler frame by frame through the fixture and checks when timers and updates run.
 * Callbacks record into locals captured by reference, and sixty frames make up one second. The
 * nodes hang in mScene, because timers of a node outside the scene wait.
 */
#include "EngineFixture.h"
#include "engine/Node.h"

namespace {

class SchedulerTest : public EngineFixture {
protected:
    eng::Node* runningNode() {
        eng::Node* node = eng::Node::create();
        mScene->addChild(node);
        return node;
    }
};

TEST_F(SchedulerTest, OneSecondTimerFiresOnEverySixtiethFrameOverALongRun) {
    eng::Node* node = runningNode();
    std::vector<int> firedOn;
    int frame = 0;
    node->schedule([&](float) { firedOn.push_back(frame); }, 1.0f, "tick");
    // The callback reads frame by reference, so the loop sets it before running that frame. The
    // 36000 frames give 600 ticks, and a rounding error that piled up would move a later tick off
    // its multiple of 60.
    for (frame = 1; frame <= 60 * 600; ++frame) {
        frames(1);
    }
    ASSERT_EQ(firedOn.size(), 600u);
    for (std::size_t i = 0; i < firedOn.size(); ++i) {
        ASSERT_EQ(firedOn[i], static_cast<int>(60 * (i + 1))) << "tick " << i;
    }
}

TEST_F(SchedulerTest, RunOnceAfterADelayAndUpdatesBeforeTimers) {
    eng::Node* node = runningNode();
    std::vector<std::string> calls;
    node->scheduleOnce([&](float) { calls.push_back("once"); }, 0.25f, "once");
    node->schedule([&](float) { calls.push_back("timer"); }, 0.0f, "every");
    struct Updating : eng::Node {
        std::vector<std::string>* calls = nullptr;
        void update(float) override { calls->push_back("update"); }
    };
    auto* updating = eng::makeAutoreleased<Updating>();
    updating->calls = &calls;
    mScene->addChild(updating);
    updating->scheduleUpdate();
    frames(1);
    // The update runs first although the timer was scheduled earlier; an interval of 0 fires on
    // each frame.
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "timer"}));
    calls.clear();
    // A delay of 0.25 seconds is 15 frames; with the frame above, 16 have now run.
    frames(15);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 1);
    frames(60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesOthersAndRemoveTheirNode) {
    eng::Node* a = runningNode();
    eng::Node* b = runningNode();
    int aCalls = 0, bCalls = 0, lateCalls = 0;
    a->schedule(
        [&](float) {
            ++aCalls;
            b->unschedule("b");
            a->schedule([&](float) { ++lateCalls; }, 0.0f, "late");
            // The callback goes on using its captures after unscheduling itself, so the scheduler
            // must keep the running function alive until it returns.
            a->unschedule("a");
            a->removeFromParent();
        },
        0.0f, "a");
    b->schedule([&](float) { ++bCalls; }, 0.0f, "b");
    frames(3);
    EXPECT_EQ(aCalls, 1);
    // The timer of a was scheduled first and cancels b within the same frame, before b gets its
    // turn.
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(lateCalls, 0); // its node left the scene, so it waits
}

TEST_F(SchedulerTest, PausedNodeKeepsItsTimeUntilResumed) {
    eng::Node* node = runningNode();
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 1.0f, "tick");
    frames(30);
    node->pause();
    frames(600);
    node->resume();
    // 30 frames before the pause and 29 after make 59, so the next one completes the second; the
    // 600 paused frames count for nothing.
    frames(29);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);
}

} // namespace

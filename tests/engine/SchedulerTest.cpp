/*
 * Steps a scene frame by frame and records when its nodes' timers call back. The tests hang nodes
 * on the fixture's mScene, schedule lambdas that write to local variables, advance with frames(n)
 * and compare what was recorded. At 60 frames a second, 0.25 s is due on the fifteenth frame.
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

// Summed 1/60 s steps fall a hair short of most intervals (fifteen make 0.24999999999999997,
// 0.1f is 0.10000000149): the tolerance makes each fire on its whole number of frames.
TEST_F(SchedulerTest, IntervalTimersFireOnTheirWholeNumberOfFramesOverALongRun) {
    struct IntervalCase {
        float interval;
        int frames;
    };
    const IntervalCase cases[] = {{0.1f, 6}, {0.25f, 15}, {0.5f, 30}, {1.0f, 60}, {2.0f, 120}};
    for (const IntervalCase& c : cases) {
        SCOPED_TRACE(c.interval);
        eng::Node* node = runningNode();
        std::vector<int> firedOn;
        int frame = 0;
        // Captures frame by reference, so a call stores the number of the frame being run; frame
        // therefore has to outlive the loop.
        node->schedule([&](float) { firedOn.push_back(frame); }, c.interval, "tick");
        for (frame = 1; frame <= 60 * 600; ++frame) {
            frames(1);
        }
        // The timer refers to firedOn and frame, which end with this pass, so its node must leave
        // the scene before the next case steps frames.
        node->removeFromParent();
        ASSERT_EQ(firedOn.size(), static_cast<std::size_t>(60 * 600 / c.frames));
        for (std::size_t i = 0; i < firedOn.size(); ++i) {
            // The count alone could hide drift: at 0.25 s the third tick, i = 2, must land on
            // frame 45.
            ASSERT_EQ(firedOn[i], static_cast<int>(c.frames * (i + 1))) << "tick " << i;
        }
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
    // Registered after both timers, yet update has to run first: registration order does not
    // decide it.
    updating->scheduleUpdate();
    frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "timer"}));
    calls.clear();
    frames(13);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 0);
    frames(1); // the fifteenth frame: 0.25 s
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 1);
    frames(1);
    frames(60);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "once"), 1);
    EXPECT_FALSE(node->isScheduled("once"));
}

TEST_F(SchedulerTest, CallbacksMayUnscheduleThemselvesOthersAndRemoveTheirNode) {
    eng::Node* a = runningNode();
    eng::Node* b = runningNode();
    int aCalls = 0, bCalls = 0, lateCalls = 0;
    // Scheduled before b's timer, and expected to run first and cancel it before b fires once. It
    // also adds and removes timers while the scheduler is in the middle of a frame.
    a->schedule(
        [&](float) {
            ++aCalls;
            b->unschedule("b");
            a->schedule([&](float) { ++lateCalls; }, 0.0f, "late");
            a->unschedule("a");
            a->removeFromParent();
        },
        0.0f, "a");
    b->schedule([&](float) { ++bCalls; }, 0.0f, "b");
    frames(3);
    EXPECT_EQ(aCalls, 1);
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
    // 30 frames counted before the pause and 29 now make 59; the 600 paused ones add nothing, so
    // the next frame fires.
    frames(29);
    EXPECT_EQ(ticks, 0);
    frames(1);
    EXPECT_EQ(ticks, 1);
}

} // namespace

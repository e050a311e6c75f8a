/*
 * Sends touches and keys through the director's queue and checks which listeners hear them and in
 * what order. Listeners append to one shared log as they are called, so a single comparison covers
 * order, claiming, swallowing and silence. Input is only queued at first and reaches the listeners
 * when a frame runs, which is why each tap steps one. The last test covers a registration object
 * that owns a listener's place in the dispatcher.
 */
#include "engine/EventDispatcher.h"

#include "EngineFixture.h"
#include "engine/Layer.h"
#include "engine/ListenerRegistration.h"

#include <memory>

namespace {

class EventDispatcherTest : public EngineFixture {
protected:
    eng::EventDispatcher& dispatcher() { return director().getEventDispatcher(); }

    // A listener that logs its name for every phase and claims when `claims` says so.
    eng::EventListenerTouchOneByOne* logging(const std::string& name, bool claims, bool swallows) {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        listener->onTouchBegan = [this, name, claims](eng::Touch*, eng::Event*) {
            mLog.push_back(name + " began");
            return claims;
        };
        // Logged without any check of `claims`, so an "ended" entry shows that the dispatcher
        // itself chose to send the end here.
        listener->onTouchEnded = [this, name](eng::Touch*, eng::Event*) {
            mLog.push_back(name + " ended");
        };
        return listener;
    }
    // Both phases are queued before the one frame, so a tap is begun and ended within a single
    // step.
    void tap(eng::Vec2 at = {10, 10}) {
        director().queueTouch(eng::TouchPhase::Began, at);
        director().queueTouch(eng::TouchPhase::Ended, at);
        frames(1);
    }

    std::vector<std::string> mLog;
};

TEST_F(EventDispatcherTest, FixedThenSceneGraphTopmostFirstThenPositive) {
    eng::Node* below = eng::Node::create();
    eng::Node* above = eng::Node::create();
    mScene->addChild(below, 0);
    mScene->addChild(above, 1);
    // Added in a mixed order so that the result can't come from registration order alone. Negative
    // priorities run first from the lowest (-2000, then -10), then the node listeners with z-order
    // 1 before 0, then 5. The two at -10 tie and keep the order they were added in.
    dispatcher().addEventListenerWithFixedPriority(logging("p5", false, true), 5);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("below", false, true), below);
    dispatcher().addEventListenerWithFixedPriority(logging("m10", false, true), -10);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("above", false, true), above);
    dispatcher().addEventListenerWithFixedPriority(logging("m2000", false, true), -2000);
    dispatcher().addEventListenerWithFixedPriority(logging("m10b", false, true), -10);
    tap();
    EXPECT_EQ(mLog, (std::vector<std::string>{"m2000 began", "m10 began", "m10b began",
                                              "above began", "below began", "p5 began"}));
}

TEST_F(EventDispatcherTest, SwallowingClaimerStopsTheTouchAndAloneGetsItsEnd) {
    // Each listener shows one rule. "button" would swallow but does not claim, so the touch goes
    // on; "watcher" claims without swallowing, so it goes on again but its end comes back; "play"
    // claims and swallows, so "late" hears nothing.
    dispatcher().addEventListenerWithFixedPriority(logging("button", false, true), -1000);
    dispatcher().addEventListenerWithFixedPriority(logging("watcher", true, false), -500);
    dispatcher().addEventListenerWithFixedPriority(logging("play", true, true), -10);
    dispatcher().addEventListenerWithFixedPriority(logging("late", true, true), 10);
    tap();
    EXPECT_EQ(mLog, (std::vector<std::string>{"button began", "watcher began", "play began",
                                              "watcher ended", "play ended"}));
}

TEST_F(EventDispatcherTest, HandlerMayRemoveListenersAndReplaceTheScene) {
    auto* second = logging("second", true, true);
    auto* first = eng::EventListenerTouchOneByOne::create();
    first->setSwallowTouches(true);
    first->onTouchBegan = [this, second](eng::Touch*, eng::Event*) {
        mLog.push_back("first began");
        // Both changes happen while this very touch is being handed out. "second" must not hear it
        // although its turn was still to come, and neither must "added", even though -50 falls
        // between the two.
        dispatcher().removeEventListener(second);
        dispatcher().addEventListenerWithFixedPriority(logging("added", true, true), -50);
        director().replaceScene(eng::Scene::create());
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -100);
    dispatcher().addEventListenerWithFixedPriority(second, -10);
    eng::Scene* old = mScene;
    // Keeps the replaced scene alive so that isRunning() can still be asked after the tap.
    eng::RefPtr<eng::Scene> keep(old);
    tap();
    EXPECT_EQ(mLog, (std::vector<std::string>{"first began"}));
    EXPECT_NE(director().getRunningScene(), old);
    EXPECT_FALSE(old->isRunning());
    mLog.clear();
    // Otherwise the next tap would run this handler again, with the `second` pointer it captured.
    dispatcher().removeEventListener(first);
    tap();
    EXPECT_EQ(mLog, (std::vector<std::string>{"added began", "added ended"}));
}

TEST_F(EventDispatcherTest, SceneGraphListenersFollowTheirNodeAndBackKeyGoesByPriority) {
    eng::Node* node = eng::Node::create();
    mScene->addChild(node);
    dispatcher().addEventListenerWithSceneGraphPriority(logging("node", true, true), node);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
        mLog.push_back(key == eng::KeyCode::Back ? "back" : "other");
    };
    dispatcher().addEventListenerWithFixedPriority(keys, -20);
    // A node outside the scene gets no touches through its listener, while the key listener, tied
    // to no node, still hears the release.
    node->removeFromParent();
    tap();
    director().queueKey(eng::KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(mLog, (std::vector<std::string>{"back"}));
}

// A registration holds one listener: replacing or resetting it takes the old one out, and
// outliving the director (as nodes do at exit) is harmless.
TEST_F(EventDispatcherTest, ARegistrationHoldsOneListenerAndTakesItOutWhenDone) {
    auto registration = std::make_unique<eng::ListenerRegistration>(nullptr);
    registration->add(logging("first", true, true), -1);
    tap();
    // Same priority as "first", which claims and swallows. Were "first" still registered, it would
    // take the second tap and "second" would stay out of the log.
    registration->add(logging("second", true, true), -1);
    tap();
    registration->reset();
    tap();
    EXPECT_EQ(mLog, (std::vector<std::string>{"first began", "first ended", "second began",
                                              "second ended"}));
    registration->add(logging("third", true, true), -1);
    // The registration still holds "third" here, so its own reset comes after the director it was
    // added to is gone.
    eng::Director::resetInstance();
    registration.reset();
}

} // namespace

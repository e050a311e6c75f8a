/*
 * Steps the director frame by frame and checks on which frame scenes enter and leave. The scenes
 * write down a frame number they share with the test, and the director's own count of left scenes
 * confirms it from outside. A replacement asked for between frames takes effect on the next one,
 * and a 0.5 s fade lasts 30 steps of 1/60 s.
 */
#include "EngineFixture.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"

namespace {

class DirectorTest : public EngineFixture {};

// A scene that remembers when it entered and left, counted in frames.
struct Tracked : eng::Scene {
    // Points at the test's own counter and must be set before the scene enters, since both hooks
    // read through it without a check.
    int* frame = nullptr;
    int enteredOn = -1;
    int leftOn = -1;
    int ticks = 0;
    void onEnter() override {
        eng::Scene::onEnter();
        enteredOn = *frame;
    }
    void onExit() override {
        leftOn = *frame;
        eng::Scene::onExit();
    }
};

TEST_F(DirectorTest, FadeEntersTheIncomingSceneAtItsStartAndDropsTheOutgoingAtItsEnd) {
    int frame = 0;
    auto* first = eng::makeAutoreleased<Tracked>();
    first->frame = &frame;
    director().replaceScene(first);
    frames(1);
    ASSERT_EQ(director().getRunningScene(), first);
    const std::uint64_t leftBefore = director().getScenesLeft();
    auto* second = eng::makeAutoreleased<Tracked>();
    second->frame = &frame;
    // Both scenes are read after the director has replaced them, so the test holds its own
    // references.
    eng::RefPtr<Tracked> keepFirst(first), keepSecond(second);
    second->schedule([second](float) { ++second->ticks; }, 0.0f, "tick");
    director().replaceScene(second, 0.5f);
    EXPECT_EQ(second->enteredOn, -1); // asked for: happens next frame
    for (frame = 1; frame <= 40; ++frame) {
        frames(1);
        if (frame == 1) {
            EXPECT_TRUE(director().isInTransition());
            EXPECT_EQ(director().getRunningScene(), second);
        }
        EXPECT_EQ(director().getScenesLeft() - leftBefore, frame < 30 ? 0u : 1u)
            << "the first scene leaves at the fade's end, frame " << frame;
    }
    EXPECT_EQ(second->enteredOn, 1);
    EXPECT_EQ(first->leftOn, 30);
    EXPECT_EQ(second->ticks, 40);
    EXPECT_FALSE(director().isInTransition());
    // The loop ended with frame at 41, so that is the number this exit records.
    director().replaceScene(eng::Scene::create());
    frames(1);
    EXPECT_EQ(second->leftOn, 41);
    EXPECT_EQ(director().getScenesLeft() - leftBefore, 2u)
        << "a scene replaced at once leaves at once";
}

TEST_F(DirectorTest, NoInputDuringAFadeAndTheLastRequestWins) {
    int touches = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        ++touches;
        return true;
    };
    director().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    eng::Scene* wanted = eng::Scene::create();
    director().replaceScene(eng::Scene::create(), 0.5f);
    director().replaceScene(wanted, 0.5f);
    frames(1);
    EXPECT_EQ(director().getRunningScene(), wanted);
    director().queueTouch(eng::TouchPhase::Began, {1, 1});
    director().queueTouch(eng::TouchPhase::Ended, {1, 1});
    frames(1);
    EXPECT_EQ(touches, 0);
    // With the two frames above this makes 32, past the 30 that the fade takes.
    frames(30);
    director().queueTouch(eng::TouchPhase::Began, {1, 1});
    frames(1);
    // One and not two: the touch queued during the fade was dropped, not held back.
    EXPECT_EQ(touches, 1);
}

} // namespace

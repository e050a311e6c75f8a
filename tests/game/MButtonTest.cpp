// The touch button, pressed and released through the headless game on real frames of the
// asset package, as a child of the running play layer.
#include "ui/MButton.h"

#include "GameFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// Each test puts a button on the running play layer, sends it touches as script lines and reads
// the outcome in three places: the button's own state, the count in mFired, and the claw, which
// launches when a touch gets past the buttons. Touch points are derived from the button's hit
// area, so the tests do not depend on the size of the artwork.
class MButtonTest : public GameTest {
protected:
    MButtonTest()
        : GameTest({.needsPackage = "the button measures its face on the asset package"}) {}
    // Registrations are seen only through the dispatcher's total, so tests compare it before and
    // after a step instead of expecting a fixed number.
    std::size_t listenerCount() {
        return eng::Director::getInstance().getEventDispatcher().getListenerCount();
    }
    // The callback holds a reference to `fired`, so the counter has to live as long as the button
    // can still fire.
    MButton::Callback counter(int& fired) {
        return [&fired](eng::Ref*) {
            ++fired;
        };
    }
    // A button at (300, 300) on `parent` (the play layer by default) whose fires go to mFired.
    MButton* addButton(float scaleNormal = 1.0f, float scaleTouch = 0.9f,
                       eng::Node* parent = nullptr) {
        MButton* button = MButton::create({.frameNormal = "btn-0.png",
                                           .frameTouch = "btn-1.png",
                                           .scaleNormal = scaleNormal,
                                           .scaleTouch = scaleTouch,
                                           .callback = counter(mFired)});
        // The position is in the parent's space: it is the world point (300, 300) only under a
        // parent that is itself unmoved and unscaled.
        button->setPosition(300, 300);
        (parent ? parent : &scene())->addChild(button);
        return button;
    }
    // The world point at fractions (fx, fy) of the button's hit area; beyond 0..1 is outside.
    static eng::Vec2 pointIn(const MButton* button, float fx, float fy) {
        // rect() is in the button's own space; the conversion to world space adds the place and
        // scale of the button's parents, so the result can go straight into a touch command.
        const eng::Rect r = button->rect();
        return button->convertToWorldSpace(
            {r.getMinX() + fx * r.size.width, r.getMinY() + fy * r.size.height});
    }
    static std::string at(eng::Vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    // Like up() and tap(), this runs one frame after its event, so the checks that follow see the
    // state a finished frame leaves.
    void down(eng::Vec2 p) { run("down " + at(p) + "\nframes 1\n"); }
    void up(eng::Vec2 p) { run("up " + at(p) + "\nframes 1\n"); }
    void tap(eng::Vec2 p) { run("tap " + at(p) + "\nframes 1\n"); }
    // Whether the play scene's own tap listener, next in line after the buttons, got a touch:
    // it launches the claw.
    bool playSceneGotTouch() { return scene().isMoveRope(); }

    int mFired = 0;
};

// One press and release: where the finger goes down and comes up, what must hold while it is down
// (claimed, pressedFrame) and what must hold afterwards (selectedAfter, fires).
struct PressCase {
    const char* name;
    const char* frameTouch;
    bool enabled;
    eng::Vec2 start; // fractions of the hit area
    eng::Vec2 end;
    // Whether the button takes the touch and so keeps it from the play scene. A disabled button
    // claims it too.
    bool claimed;
    const char* pressedFrame;
    // A claimed touch released outside leaves the button selected; one released inside clears the
    // flag, even on a disabled button.
    bool selectedAfter;
    int fires;
};

const eng::Vec2 kCentre{0.5f, 0.5f};
// 0.3 of the width past the right edge, at mid height.
const eng::Vec2 kOutsideRight{1.3f, 0.5f};

const PressCase kPressCases[] = {
    {"OutsideStartIsPassedOn", "btn-1.png", true, kOutsideRight, kCentre, false, "btn-0.png", false,
     0},
    {"InsideStartOutsideEndFiresNothing", "btn-1.png", true, kCentre, kOutsideRight, true,
     "btn-1.png", true, 0},
    {"InsideStartInsideEndFiresOnce",
     "btn-1.png",
     true,
     {0.1f, 0.9f},
     {0.9f, 0.1f},
     true,
     "btn-1.png",
     false,
     1},
    {"EmptyTouchedFrameChangesOnlyTheScale", "", true, kCentre, kCentre, true, "btn-0.png", false,
     1},
    {"DisabledSwallowsAndLooksPressedButFiresNothing", "btn-1.png", false, kCentre, kCentre, true,
     "btn-1.png", false, 0},
};

class MButtonPressTest : public MButtonTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(MButtonPressTest, PressShowsTheTouchedLookAndReleaseRestoresTheRestingOne) {
    const PressCase& c = GetParam();
    // Each state has different scales for its two axes, and the press enlarges one while it
    // shrinks the other, so swapped axes or states would fail the checks.
    MButton* button = MButton::create({.frameNormal = "btn-0.png",
                                       .frameTouch = c.frameTouch,
                                       .scaleNormal = {1.0f, 0.8f},
                                       .scaleTouch = {1.1f, 0.7f},
                                       .callback = counter(mFired)});
    button->setPosition(300, 300);
    button->setEnabled(c.enabled);
    scene().addChild(button);
    // With a width of 0 all horizontal fractions would fall on one point, and the inside and
    // outside cases would no longer differ.
    ASSERT_GT(button->rect().size.width, 0) << "btn-0.png is missing from the sprite sheet";

    down(pointIn(button, c.start.x, c.start.y));
    EXPECT_EQ(button->isSelected(), c.claimed);
    // The touch reaches exactly one of the two: a claimed press must not launch the claw, and an
    // unclaimed one must.
    EXPECT_EQ(playSceneGotTouch(), !c.claimed);
    EXPECT_EQ(button->getSprite()->getFrameName(), c.pressedFrame);
    EXPECT_EQ(button->getSprite()->getScaleX(), c.claimed ? 1.1f : 1.0f);
    EXPECT_EQ(button->getSprite()->getScaleY(), c.claimed ? 0.7f : 0.8f);

    up(pointIn(button, c.end.x, c.end.y));
    // The resting look is expected in every row, also after a release outside and on a disabled
    // button; only the flag and the count differ.
    EXPECT_EQ(button->getSprite()->getFrameName(), "btn-0.png");
    EXPECT_EQ(button->getSprite()->getScaleX(), 1.0f);
    EXPECT_EQ(button->getSprite()->getScaleY(), 0.8f);
    EXPECT_EQ(button->isSelected(), c.selectedAfter);
    EXPECT_EQ(mFired, c.fires);
}

// The row's name becomes part of the test's name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, MButtonPressTest, ::testing::ValuesIn(kPressCases),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(MButtonTest, CallbackGetsTheButtonItself) {
    eng::Ref* received = nullptr;
    MButton* button = addButton();
    button->setCallback([&received](eng::Ref* sender) { received = sender; });
    tap(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(received, button);
}

TEST_F(MButtonTest, HitAreaIsFixedByTheRestingSizeAtCreation) {
    // At touch scale 1.5 the pressed face spans fractions -0.25 to 1.25 of the resting width, so
    // the point at 1.2 used below lies on the enlarged face but outside the hit area, which ends
    // at 1.
    MButton* button = addButton(1.0f, 1.5f);
    const eng::Rect atRest = button->rect();
    EXPECT_EQ(atRest.size, button->getSprite()->getContentSize());
    // The button's own origin is the centre of its hit area, so setPosition places the centre.
    EXPECT_EQ(atRest.origin, eng::Vec2(-atRest.size.width / 2, -atRest.size.height / 2));
    // Inside the enlarged face, outside the resting one.
    const eng::Vec2 beyond = pointIn(button, 1.2f, 0.5f);

    down(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(button->rect(), atRest);
    up(beyond);
    EXPECT_EQ(mFired, 0);

    // A new resting scale waits for a release to show on the face and never reaches the hit area,
    // which keeps the size from creation.
    button->setScaleNormal(2.0f);
    EXPECT_EQ(button->getSprite()->getScaleX(), 1.0f) << "the face changes on the next release";
    EXPECT_EQ(button->rect(), atRest);
    tap(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(mFired, 1);
    EXPECT_EQ(button->getSprite()->getScaleX(), 2.0f);
    // At scale 2 the resting face spans -0.5 to 1.5, so this tap lands on the visible face, yet it
    // goes past the button to the play scene.
    tap(beyond);
    EXPECT_EQ(mFired, 1);
    EXPECT_TRUE(playSceneGotTouch());
}

// The settings dialog's round buttons are scaled 0.9 by 0.8: the face stays round at the
// smaller scale, resting and pressed, while the touch area keeps both.
TEST_F(MButtonTest, ASquareFaceStaysSquareWhileItsTouchAreaKeepsBothScales) {
    MButton* button = MButton::create({.frameNormal = "option-btn-0.png",
                                       .frameTouch = "option-btn-1.png",
                                       .scaleNormal = {0.9f, 0.8f},
                                       .scaleTouch = {0.91f, 0.815f},
                                       .callback = counter(mFired)});
    button->setPosition(300, 300);
    scene().addChild(button);
    const eng::Size face = button->getSprite()->getContentSize();
    ASSERT_GT(face.width, 0) << "option-btn-0.png is missing from the sprite sheet";
    // The expectations below hold for a square face; the btn-0.png face of the press test keeps
    // its unequal scales of 1.0 by 0.8.
    ASSERT_EQ(face.width, face.height);
    // The hit area is 0.9 of the face wide while the face is drawn at 0.8, so touches slightly
    // beside the drawn face still count.
    EXPECT_EQ(button->rect().size, eng::Size(face.width * 0.9f, face.height * 0.8f));
    EXPECT_EQ(button->getSprite()->getScaleX(), 0.8f);
    EXPECT_EQ(button->getSprite()->getScaleY(), 0.8f);
    down(pointIn(button, 0.5f, 0.5f));
    // Again the smaller of the two scales, here of 0.91 and 0.815.
    EXPECT_EQ(button->getSprite()->getScaleX(), 0.815f);
    EXPECT_EQ(button->getSprite()->getScaleY(), 0.815f);
    up(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(button->getSprite()->getScaleX(), 0.8f);
    EXPECT_EQ(mFired, 1);
}

TEST_F(MButtonTest, HitAreaFollowsItsParentsPlaceAndScale) {
    eng::Node* screen = eng::Node::create();
    screen->setPosition(100, 50);
    scene().addChild(screen);
    MButton* button = addButton(1.0f, 0.9f, screen);
    // Replaces the (300, 300) set by addButton; the place is now relative to `screen`.
    button->setPosition(100, 100);
    // Measured in the button's own space, so the parent's later scale is not in it: at scale 2 the
    // area reaches w, not w / 2, to each side of its centre in the world.
    const float w = button->rect().size.width;
    // The button's centre sits at (200, 150) in the world at scale 1, at (300, 250) at 2.
    const eng::Vec2 scaledOnly(300 + 0.9f * w, 250);

    tap(scaledOnly);
    EXPECT_EQ(mFired, 0);
    EXPECT_TRUE(playSceneGotTouch());

    screen->setScale(2.0f);
    // The same point as before now hits, 0.9 w from the centre. The next tap, at 1.1 w, falls just
    // outside, which pins the scaled edge from both sides.
    tap(scaledOnly);
    EXPECT_EQ(mFired, 1);
    tap({300 + 1.1f * w, 250});
    EXPECT_EQ(mFired, 1);
}

TEST_F(MButtonTest, LeavingTheRunningSceneStopsTouchesAndEnteringAgainRestoresThem) {
    // Holds the button while it has no parent, so that it can be added again below.
    eng::RefPtr<MButton> button(addButton());
    const std::size_t inScene = listenerCount();
    const eng::Vec2 centre = pointIn(button.get(), 0.5f, 0.5f);

    button->removeFromParent();
    // One button accounts for exactly one listener, and leaving the scene takes it away at once,
    // with no frame in between.
    EXPECT_EQ(listenerCount(), inScene - 1);
    tap(centre);
    EXPECT_EQ(mFired, 0);
    EXPECT_TRUE(playSceneGotTouch());

    scene().addChild(button.get());
    EXPECT_EQ(listenerCount(), inScene);
    EXPECT_EQ(button->getPriority(), MButton::kPriorityDefault);
    tap(centre);
    EXPECT_EQ(mFired, 1);
}

TEST_F(MButtonTest, LowerPriorityIsServedFirstAndSetPriorityReRegisters) {
    // Its own counter, so that the checks can tell which of the two overlapping buttons fired.
    int firedFront = 0;
    MButton* back = addButton();
    MButton* front = MButton::create({.frameNormal = "btn-0.png",
                                      .frameTouch = "btn-1.png",
                                      .scaleTouch = 0.9f,
                                      .priority = -2000,
                                      .callback = counter(firedFront)});
    front->setPosition(300, 300);
    scene().addChild(front);
    // Both buttons share place, resting frame and scale, so this point lies in both hit areas and
    // only the order of service decides.
    const eng::Vec2 centre = pointIn(back, 0.5f, 0.5f);

    tap(centre);
    EXPECT_EQ(firedFront, 1);
    EXPECT_EQ(mFired, 0);

    const std::size_t before = listenerCount();
    // Moves the back button ahead without touching the order of the children, which shows that the
    // priority decides and not the order of adding.
    back->setPriority(-3000);
    // An unchanged total means the old registration was replaced; a second one would let a single
    // touch reach the button twice.
    EXPECT_EQ(listenerCount(), before);
    tap(centre);
    EXPECT_EQ(firedFront, 1);
    EXPECT_EQ(mFired, 1);
}

TEST_F(MButtonTest, CallbackMayRemoveTheButtonsWholeScreen) {
    const std::size_t idle = listenerCount();
    const std::size_t children = scene().getChildrenCount();
    eng::Node* screen = eng::Node::create();
    scene().addChild(screen);
    MButton* button = addButton(1.0f, 0.9f, screen);
    // The callback removes the parent of the very button whose tap is being handled, as a dialog's
    // close button does.
    button->setCallback([this, screen](eng::Ref*) {
        ++mFired;
        screen->removeFromParent();
    });
    tap(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(mFired, 1);
    EXPECT_EQ(scene().getChildrenCount(), children);
    // The button was removed only through its parent, yet its listener has to go with it.
    EXPECT_EQ(listenerCount(), idle);
}

TEST_F(MButtonTest, ButtonNeverAddedTakesItsListenerAlongAtTheEndOfTheFrame) {
    const std::size_t idle = listenerCount();
    // The result is dropped on purpose: nothing holds the button, so it lasts only until the frame
    // ends.
    MButton::create({.frameNormal = "btn-0.png", .callback = counter(mFired)});
    EXPECT_EQ(listenerCount(), idle + 1) << "a new button reacts before it has a parent";
    run("frames 1\n");
    EXPECT_EQ(listenerCount(), idle);
}

TEST_F(MButtonTest, ADefinitionNamingOnlyTheFaceGivesAPlainButton) {
    // Fields left out keep their defaults: no touched frame, scale 1 in both states, the default
    // priority and no callback.
    MButton* button = MButton::create({.frameNormal = "btn-0.png"});
    button->setPosition(300, 300);
    scene().addChild(button);
    EXPECT_EQ(button->getPriority(), MButton::kPriorityDefault);
    EXPECT_EQ(button->getFrameTouch(), "");
    EXPECT_EQ(button->rect().size, button->getSprite()->getContentSize());
    down(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(button->getSprite()->getFrameName(), "btn-0.png");
    EXPECT_EQ(button->getSprite()->getScaleX(), 1.0f);
    EXPECT_EQ(button->getSprite()->getScaleY(), 1.0f);
    up(pointIn(button, 0.5f, 0.5f));
    EXPECT_TRUE(button->isEnabled()) << "a button without a callback fires nothing";
}

// The positional factories put each argument in its own field: the faces and hit areas they
// give match those of the definition spelled out.
TEST_F(MButtonTest, PositionalFactoriesGiveTheButtonOfTheSameDefinition) {
    // Each row pairs a factory call with the definition it should amount to. The definition leaves
    // out the callback, which is checked by firing it.
    const struct {
        const char* name;
        std::function<MButton*()> make;
        MButtonDef def;
    } cases[] = {
        {"one scale per state",
         [this] {
             // Scales and priority all differ, so two arguments that changed places would show:
             // 0.6 is the resting scale, 0.65 the touched one.
             return MButton::createButtonWithFrameName("btn-0.png", "btn-1.png", counter(mFired),
                                                       0.6f, 0.65f, -1500);
         },
         {"btn-0.png", "btn-1.png", 0.6f, 0.65f, -1500}},
        {"one scale per axis",
         [this] {
             // The order is resting x, resting y, touched x, touched y. The frames are swapped
             // against the first row, so a fixed frame would fail too.
             return MButton::createButtonWithFrameName("btn-1.png", "btn-0.png", counter(mFired),
                                                       0.7f, 0.9f, 0.72f, 0.95f, -1600);
         },
         {"btn-1.png", "btn-0.png", {0.7f, 0.9f}, {0.72f, 0.95f}, -1600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // mFired runs on through both rows, so each row counts from where it starts.
        const int fired = mFired;
        MButton* button = c.make();
        button->setPosition(300, 300);
        scene().addChild(button);
        const eng::Size face = button->getSprite()->getContentSize();
        EXPECT_EQ(button->getPriority(), c.def.priority);
        EXPECT_EQ(button->getFrameNormal(), c.def.frameNormal);
        EXPECT_EQ(button->getFrameTouch(), c.def.frameTouch);
        EXPECT_EQ(button->rect().size,
                  eng::Size(face.width * c.def.scaleNormal.x, face.height * c.def.scaleNormal.y));
        down(pointIn(button, 0.5f, 0.5f));
        EXPECT_EQ(button->getSprite()->getScaleX(), c.def.scaleTouch.x);
        EXPECT_EQ(button->getSprite()->getScaleY(), c.def.scaleTouch.y);
        up(pointIn(button, 0.5f, 0.5f));
        EXPECT_EQ(mFired, fired + 1);
        // Clears the spot, since the next row's button goes to the same place.
        button->removeFromParent();
    }
}

TEST_F(MButtonTest, NewFramesShowAtOnceAndServeTheNextPress) {
    MButton* button = addButton();
    // Swaps the two frames given at creation, so a press or release that still used the old ones
    // would show the wrong face.
    button->setFileImageTouch("btn-1.png", "btn-0.png");
    // Unlike a new resting scale, a new resting frame shows without waiting for a release.
    EXPECT_EQ(button->getSprite()->getFrameName(), "btn-1.png");
    down(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(button->getSprite()->getFrameName(), "btn-0.png");
    up(pointIn(button, 0.5f, 0.5f));
    EXPECT_EQ(button->getSprite()->getFrameName(), "btn-1.png");
}

} // namespace

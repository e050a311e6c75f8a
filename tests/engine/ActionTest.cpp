/*
 * Steps timed actions through the director's main loop and checks both the values they leave on a
 * node and the frame on which they finish. Nodes hang under the fixture's running scene, because
 * actions do not advance outside it; one test attaches its node late to show this. Steps are 1/60
 * s long, so expected numbers follow from frame counts, except in the easing cases, which make a
 * single step of the sampled time.
 */
#include "EngineFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <numbers>

namespace {

class ActionTest : public EngineFixture {
protected:
    // Attached before any action is run, so the action advances from the very next frame; on a
    // detached node it would wait.
    eng::Node* runningNode() {
        eng::Node* node = eng::Node::create();
        mScene->addChild(node);
        return node;
    }
};

TEST_F(ActionTest, MoveEndsExactlyOnTargetOnTheFirstFrameAtOrAfterItsLength) {
    eng::Node* node = runningNode();
    node->runAction(eng::MoveTo::create(0.5f, {300, 100}));
    // 15 frames are 0.25 s, half the length, so x stands at half of 300.
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Frame 30 completes the 0.5 s. That same frame must land exactly on the target and drop the
    // action, despite rounding in the summed steps.
    frames(15);
    EXPECT_EQ(node->getPosition(), eng::Vec2(300, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeOnSoItEndsOnTheFrameOfItsTotal) {
    // 0.84 s = 50.4 frames: the call must come on frame 51, not later.
    eng::Node* node = runningNode();
    int calledOnFrame = 0;
    int frame = 0;
    // The parts end at 0.3, 0.57 and 0.84 s, mostly between frames. If each part started afresh on
    // a frame boundary, they would take 18, 17 and 17 frames and the call would slip to frame 52.
    node->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3f), eng::ScaleTo::create(0.27f, 2.0f),
         eng::DelayTime::create(0.27f), eng::CallFunc::create([&] { calledOnFrame = frame; })}));
    while (frame < 60) {
        // Counted before the step, so the callback reads the number of the frame it runs in,
        // starting from one.
        ++frame;
        frames(1);
    }
    EXPECT_EQ(calledOnFrame, 51);
    EXPECT_EQ(node->getScaleX(), 2.0f);
}

TEST_F(ActionTest, CallbacksMayStopTheirOwnActionAndRemoveTheirNode) {
    eng::Node* node = runningNode();
    bool after = false;
    // Both calls hit the sequence while it is being stepped, so the engine has to keep node and
    // action alive until the step returns. The second callback has no delay before it and would
    // run at once if the stop were ignored.
    node->runAction(eng::Sequence::create({eng::CallFunc::create([node] {
                                               node->stopAllActions();
                                               node->removeFromParent();
                                           }),
                                           eng::CallFunc::create([&] { after = true; })}));
    eng::Node* other = runningNode();
    other->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    frames(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(mScene->getChildrenCount(), 1u);
    // The speed is one unit a frame, so x is 2 only if the other node lost no step to its
    // neighbour's removal.
    EXPECT_NEAR(other->getPositionX(), 2, 1e-3);
}

TEST_F(ActionTest, ActionsWaitForTheSceneAndStopWhenPaused) {
    eng::Node* node = eng::Node::create();
    node->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    frames(30);
    // The half second spent outside the scene does not count towards the move.
    EXPECT_EQ(node->getPositionX(), 0);
    mScene->addChild(node);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resume();
    frames(30);
    // Only running frames add up: 30 before the pause and 30 after it make the full second.
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, RepeatForeverRestartsWithoutLosingTime) {
    eng::Node* node = runningNode();
    int calls = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.25f), eng::CallFunc::create([&] { ++calls; })})));
    // 600 frames are 10 s, or 40 rounds of 15 frames. Rounds that slipped to 16 frames would give
    // only 37 calls.
    frames(600);
    EXPECT_EQ(calls, 40);
}

// One sample of a curve: `t` is the progress through a one-second action, and `expected` the eased
// fraction, which the test reads as a scale.
struct EaseCase {
    const char* name;
    float t;
    float expected;
};

TEST_F(ActionTest, EasedCurvesAtTheirEndsAndMiddles) {
    const float pi = std::numbers::pi_v<float>;
    // Elastic-out at 0.5 with period 0.6: the sine's angle is 0.35 * 360 / 0.6 = 210 degrees,
    // giving -0.5, and 1 - 0.5 / 32 is about 0.984.
    const EaseCase cases[] = {
        {"sine-in", 0.0f, 0.0f},
        {"sine-in", 0.5f, 1.0f - std::cos(pi / 4)},
        {"sine-in", 1.0f, 1.0f},
        {"sine-in-out", 0.0f, 0.0f},
        {"sine-in-out", 0.5f, 0.5f},
        {"sine-in-out", 0.25f, -(std::cos(pi * 0.25f) - 1) / 2},
        {"sine-in-out", 1.0f, 1.0f},
        {"elastic-out", 0.0f, 0.0f},
        {"elastic-out", 0.5f, std::pow(2.0f, -5.0f) * std::sin((0.5f - 0.15f) * 2 * pi / 0.6f) + 1},
        {"elastic-out", 1.0f, 1.0f},
    };
    for (const EaseCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        eng::Node* node = runningNode();
        // Starting from 0 towards 1 makes the scale equal to the eased fraction.
        node->setScale(0);
        eng::ActionInterval* scale = eng::ScaleTo::create(1.0f, 1.0f);
        eng::ActionInterval* eased = nullptr;
        if (std::string(c.name) == "sine-in") {
            eased = eng::EaseSineIn::create(scale);
        } else if (std::string(c.name) == "sine-in-out") {
            eased = eng::EaseSineInOut::create(scale);
        } else {
            // Every name without a branch above ends up here, so a new curve in the table needs
            // its own branch.
            eased = eng::EaseElasticOut::create(scale, 0.6f);
        }
        node->runAction(eased);
        // One step of `t` seconds, not a run of frames, reaches the sampled point directly.
        director().mainLoop(c.t);
        EXPECT_NEAR(node->getScaleX(), c.expected, 1e-4f);
    }
}

TEST_F(ActionTest, AnimationShowsEachFrameOnTimeAndKeepsTheLast) {
    eng::Texture2D* texture = eng::TextureCache::getInstance().addImageData("animation-test", [] {
        // A minimal PNG header: the size is all the engine reads without a backend.
        std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R', 0,    0,    0,    8,    0, 0, 0, 8};
        return png;
    }());
    ASSERT_NE(texture, nullptr);
    eng::RefVector<eng::SpriteFrame> list;
    for (int i = 0; i < 4; ++i) {
        // The names let the test tell which picture the sprite shows.
        list.pushBack(eng::SpriteFrame::createWithTexture(texture, "f" + std::to_string(i)));
    }
    eng::Sprite* sprite = eng::Sprite::create();
    mScene->addChild(sprite);
    sprite->runAction(eng::Animate::create(eng::Animation::create(list, 0.1f)));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        // Stored after the step, so index i holds the picture after i + 1 frames.
        shown.push_back(sprite->getFrameName());
    }
    EXPECT_EQ(shown[0], "f0");
    EXPECT_EQ(shown[4], "f0");  // 5/60 s
    EXPECT_EQ(shown[5], "f1");  // 6/60 s = 0.1 s
    EXPECT_EQ(shown[17], "f3"); // 0.3 s
    // The four pictures last 24 frames; at 0.5 s the animation is over and must not fall back to
    // an earlier picture.
    EXPECT_EQ(shown[29], "f3");
}

} // namespace

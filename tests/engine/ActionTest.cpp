/*
 * Steps engine actions one 60 Hz frame at a time in the fixture's running scene and compares
 * positions, scales, callback times and reference counts with values worked out by hand. Most
 * cases put a node into the scene, start an action on it, let a counted number of frames pass and
 * read the node back; a distance of 60 points in one second makes one frame worth one point. Exact
 * comparisons are kept for finished or untouched values, while values in mid-course get a small
 * tolerance for float rounding. Several cases also count the actions in the director's shared
 * manager, so a leftover action shows there.
 */
#include "EngineFixture.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/ActionManager.h"
#include "engine/Animate.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

class ActionTest : public EngineFixture {
protected:
    // The node goes into the scene at once because actions on a node outside it do not advance.
    // The pointer returned is a plain one: a test that reads the node after removing it must hold
    // its own RefPtr.
    eng::Node* runningNode() {
        eng::Node* node = eng::Node::create();
        mScene->addChild(node);
        return node;
    }
};

TEST_F(ActionTest, MoveEndsExactlyOnTargetOnTheFirstFrameAtOrAfterItsLength) {
    eng::Node* node = runningNode();
    node->runAction(eng::MoveTo::create(0.5f, {300, 100}));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 150, 1e-3);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frames(15);
    // Exact equality: the last step has to land on the target itself, not on a sum of rounded
    // steps.
    EXPECT_EQ(node->getPosition(), eng::Vec2(300, 100));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceHandsLeftoverTimeOnSoItEndsOnTheFrameOfItsTotal) {
    // 0.84 s = 50.4 frames: the call must come on frame 51, not later.
    eng::Node* node = runningNode();
    int calledOnFrame = 0;
    int frame = 0;
    // Were each part to start on a frame boundary, the parts would take 18, 17 and 17 frames (0.27
    // s is 16.2 frames) and the call would come on frame 52.
    node->runAction(eng::Sequence::create(
        {eng::DelayTime::create(0.3f), eng::ScaleTo::create(0.27f, 2.0f),
         eng::DelayTime::create(0.27f), eng::CallFunc::create([&] { calledOnFrame = frame; })}));
    while (frame < 60) {
        // Counted before the step, so the callback sees the number, from 1, of the frame it runs
        // in; 0 at the end would mean it never ran.
        ++frame;
        frames(1);
    }
    EXPECT_EQ(calledOnFrame, 51);
    EXPECT_EQ(node->getScaleX(), 2.0f);
}

TEST_F(ActionTest, CallbacksMayStopTheirOwnActionAndRemoveTheirNode) {
    eng::Node* node = runningNode();
    bool after = false;
    // Both calls are instant and due in the same step, so the first must cut the sequence off
    // before the second gets its turn.
    node->runAction(eng::Sequence::create({eng::CallFunc::create([node] {
                                               node->stopAllActions();
                                               node->removeFromParent();
                                           }),
                                           eng::CallFunc::create([&] { after = true; })}));
    // A second node, started later, shows that the step carries on past the one removed in its
    // middle: two frames move it 2 points.
    eng::Node* other = runningNode();
    other->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    frames(2);
    EXPECT_FALSE(after);
    EXPECT_EQ(mScene->getChildrenCount(), 1u);
    EXPECT_NEAR(other->getPositionX(), 2, 1e-3);
}

TEST_F(ActionTest, StoppingOneNodesActionsLeavesEveryOtherNodesRunning) {
    // 40 nodes, each moving and every even one also growing (tag 7); then 30 of them, in a
    // scrambled order, stop all theirs, and one more stops only its growth.
    constexpr int kNodes = 40;
    constexpr int kTagGrow = 7;
    std::vector<eng::RefPtr<eng::Node>> nodes;
    for (int i = 0; i < kNodes; ++i) {
        eng::Node* node = runningNode();
        node->runAction(eng::MoveTo::create(1.0f, {60, static_cast<float>(i)}));
        if (i % 2 == 0) {
            node->runAction(eng::ScaleTo::create(1.0f, 3.0f))->setTag(kTagGrow);
        }
        nodes.emplace_back(node);
    }
    frames(15);
    const unsigned referencesWhileRunning = nodes[0]->getReferenceCount();
    for (int k = 0; k < 30; ++k) {
        // 7 and 30 share no factor, so k * 7 % 30 visits each of 0 to 29 once: 0, 7, 14, 21, 28, 5
        // and so on. Node 0 comes first, which the reference check below relies on; being even it
        // has two actions, hence two references fewer.
        nodes[static_cast<std::size_t>(k * 7 % 30)]->stopAllActions();
        if (k == 0) {
            EXPECT_EQ(nodes[0]->getReferenceCount(), referencesWhileRunning - 2)
                << "stopped actions let go of their node at once";
        }
    }
    nodes[36]->stopActionByTag(kTagGrow);
    // Nodes 30 to 39 still move, which makes 10; of the even ones among them 30, 32, 34 and 38
    // still grow, which makes 4.
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 10u + 4u);
    frames(15);
    for (int i = 0; i < kNodes; ++i) {
        SCOPED_TRACE("node " + std::to_string(i));
        const eng::Node& node = *nodes[static_cast<std::size_t>(i)];
        const bool stopped = i < 30;
        EXPECT_NEAR(node.getPositionX(), stopped ? 15 : 30, 1e-3);
        if (i % 2 == 0) {
            // Growth from 1 to 3 in a second stands at 1.5 after 15 frames, where it was stopped,
            // and at 2 after 30.
            EXPECT_NEAR(node.getScaleX(), stopped || i == 36 ? 1.5f : 2.0f, 1e-5);
            EXPECT_EQ(node.getActionByTag(kTagGrow) != nullptr, !stopped && i != 36);
        }
        EXPECT_EQ(node.getNumberOfRunningActions(), stopped ? 0u : i % 2 == 0 && i != 36 ? 2u : 1u);
    }
    frames(30);
    EXPECT_EQ(nodes[39]->getPosition(), eng::Vec2(60, 39));
    EXPECT_EQ(nodes[38]->getScaleX(), 3.0f);
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, NodesRemovedDuringTheStepStopThereAndLetGoAtItsEnd) {
    // In start order: a mover, a call that removes the mover and the node after it and starts
    // a new move on a fourth, then the removed node's own move.
    eng::RefPtr<eng::Node> before(runningNode());
    // These references keep the removed nodes readable after the scene has let go of them.
    eng::RefPtr<eng::Node> remover(runningNode());
    eng::RefPtr<eng::Node> after(runningNode());
    eng::RefPtr<eng::Node> late(runningNode());
    before->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    remover->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([&] {
                                   before->removeFromParent();
                                   after->removeFromParent();
                                   late->runAction(eng::MoveTo::create(1.0f, {60, 0}));
                               })}));
    after->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    frames(5);
    EXPECT_NEAR(after->getPositionX(), 5, 1e-3);
    frames(1); // 0.1 s: the call runs
    EXPECT_NEAR(before->getPositionX(), 6, 1e-3) << "stepped before the call";
    EXPECT_NEAR(after->getPositionX(), 5, 1e-3) << "stopped before its turn";
    EXPECT_EQ(late->getPositionX(), 0) << "a move started in the step waits for the next";
    // Only the test's own reference is left, so neither the scene nor a stopped action still holds
    // the node.
    EXPECT_EQ(before->getReferenceCount(), 1u);
    EXPECT_EQ(after->getReferenceCount(), 1u);
    frames(1);
    EXPECT_NEAR(late->getPositionX(), 1, 1e-3);
    EXPECT_NEAR(before->getPositionX(), 6, 1e-3);
    // The remover's sequence has ended with its call, which leaves just the late move.
    EXPECT_EQ(director().getActionManager().getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, ActionsWaitForTheSceneAndStopWhenPaused) {
    eng::Node* node = eng::Node::create();
    node->runAction(eng::MoveTo::create(1.0f, {60, 0}));
    frames(30);
    // The 30 frames outside the scene do not count towards the move; nor do the 30 paused ones
    // below, so it ends after 60 counted frames out of 120.
    EXPECT_EQ(node->getPositionX(), 0);
    mScene->addChild(node);
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->pause();
    frames(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
    node->resume();
    frames(30);
    EXPECT_EQ(node->getPositionX(), 60);
}

TEST_F(ActionTest, RepeatForeverRestartsWithoutLosingTime) {
    eng::Node* node = runningNode();
    int calls = 0;
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
        {eng::DelayTime::create(0.25f), eng::CallFunc::create([&] { ++calls; })})));
    frames(600);
    // 600 frames are 10 s, or 40 rounds of 0.25 s. If rounding stretched each round to 16 frames
    // and the excess were dropped, there would be only 37 calls.
    EXPECT_EQ(calls, 40);
}

struct EaseCase {
    const char* name;
    // Progress from 0 to 1 and also the seconds to step, as the eased action lasts one second.
    float t;
    float expected;
};

TEST_F(ActionTest, EasedCurvesAtTheirEndsAndMiddles) {
    const float pi = std::numbers::pi_v<float>;
    // The middles come to about 0.293 for sine-in and, at a quarter, 0.146 for sine-in-out.
    // Elastic-out at 0.5 is 0.03125 * sin(210 degrees) + 1 = 0.984.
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
        // Scaling from 0 to 1 makes the node's scale equal to the curve's value.
        node->setScale(0);
        eng::ActionInterval* scale = eng::ScaleTo::create(1.0f, 1.0f);
        eng::ActionInterval* eased = nullptr;
        if (std::string(c.name) == "sine-in") {
            eased = eng::EaseSineIn::create(scale);
        } else if (std::string(c.name) == "sine-in-out") {
            eased = eng::EaseSineInOut::create(scale);
        } else {
            // Any other name lands here. The period must match the 0.6 in the expected elastic
            // value, whose 0.15 is a quarter of it.
            eased = eng::EaseElasticOut::create(scale, 0.6f);
        }
        node->runAction(eased);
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
        list.pushBack(eng::SpriteFrame::createWithTexture(texture, "f" + std::to_string(i)));
    }
    eng::Sprite* sprite = eng::Sprite::create();
    mScene->addChild(sprite);
    sprite->runAction(eng::Animate::create(eng::Animation::create(list, 0.1f)));
    std::vector<std::string> shown;
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        // Index i holds what is shown after i + 1 frames, so index 5 is the sixth frame.
        shown.push_back(sprite->getFrameName());
    }
    EXPECT_EQ(shown[0], "f0");
    EXPECT_EQ(shown[4], "f0");  // 5/60 s
    EXPECT_EQ(shown[5], "f1");  // 6/60 s = 0.1 s
    EXPECT_EQ(shown[17], "f3"); // 0.3 s
    // The four frames are over at 0.4 s; this is 0.5 s, and the last picture stays.
    EXPECT_EQ(shown[29], "f3");
}

} // namespace

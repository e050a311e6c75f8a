/*
 * Checks how scene nodes place points, order their children and learn that they are part of the
 * running scene. A point goes from a node's own space to its parent's by subtracting the anchor,
 * scaling, turning clockwise and adding the position, and reaches the world by repeating that up
 * the parent chain. Most expected values are worked out by hand, while the test of cached
 * conversions compares two identical chains instead. The fixture's mScene is already running, so
 * adding a node to it is enough to start that node.
 */
#include "engine/Node.h"

#include "EngineFixture.h"
#include "engine/Layer.h"

#include <cmath>
#include <functional>
#include <utility>

namespace {

using eng::Vec2;

class NodeTest : public EngineFixture {};

// Compares each axis on its own with a small tolerance, because turning a point brings rounding
// errors that an exact comparison would report.
void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

struct TransformCase {
    const char* what;
    Vec2 anchor;
    // The rotation is in degrees and positive clockwise, so a quarter turn takes (0, 10) to (10,
    // 0).
    float scaleX, scaleY, rotation;
    Vec2 local;
    Vec2 expectedInParent;
};

// A 100 x 50 node placed at (200, 300) in its parent.
const TransformCase kCases[] = {
    {"lower-left anchor", {0, 0}, 1, 1, 0, {10, 20}, {210, 320}},
    {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {50, 25}, {200, 300}},
    {"scaled about the anchor", {0.5f, 0.5f}, 2, 3, 0, {100, 50}, {300, 375}},
    {"mirrored on x", {0.5f, 0.5f}, -1, 1, 0, {100, 25}, {150, 300}},
    {"quarter turn clockwise", {0.5f, 0}, 1, 1, 90, {50, 10}, {210, 300}},
    {"turned and stretched", {0, 1}, 1, 2, 90, {0, 0}, {100, 300}},
};

// For "turned and stretched" the anchor is (0, 50), so the local origin lies at (0, -50) from it.
// Doubling y gives (0, -100), the clockwise quarter turn makes that (-100, 0), and the position
// brings it to (100, 300). Turning before scaling would give (150, 300), so the case also fixes
// the order of the two.
TEST_F(NodeTest, LocalPointsMapToTheParentThroughAnchorScaleMirrorAndRotation) {
    for (const TransformCase& c : kCases) {
        SCOPED_TRACE(c.what);
        eng::Node* node = eng::Node::create();
        node->setContentSize({100, 50});
        node->setAnchorPoint(c.anchor);
        node->setPosition(200, 300);
        node->setScaleX(c.scaleX);
        node->setScaleY(c.scaleY);
        node->setRotation(c.rotation);
        expectNear(node->getNodeToParentTransform().apply(c.local), c.expectedInParent);
    }
}

TEST_F(NodeTest, ConversionsGoThroughTheWholeParentChainAndBack) {
    eng::Node* outer = eng::Node::create();
    outer->setPosition(100, 100);
    outer->setRotation(90);
    outer->setScale(2);
    eng::Node* inner = eng::Node::create();
    inner->setContentSize({10, 10});
    inner->setAnchorPoint({0.5f, 0.5f});
    inner->setPosition(10, 0);
    inner->setScaleX(-1);
    outer->addChild(inner);
    mScene->addChild(outer);

    // inner's anchor sits 10 to the right of outer's origin; outer turns that a quarter
    // clockwise (straight down) and doubles it.
    expectNear(inner->convertToWorldSpace({5, 5}), {100, 80});
    // Mirrored: inner's own +x points the other way.
    expectNear(inner->convertToWorldSpace({10, 5}), {100, 90});
    expectNear(inner->convertToNodeSpace({100, 90}), {10, 5});
}

// Conversions cache the world transform: every setter that moves a node must drop it, for
// the node and for its children.
TEST_F(NodeTest, EveryTransformChangeAfterAConversionMovesTheNextOne) {
    struct ChangeCase {
        const char* what;
        bool onParent;
        std::function<void(eng::Node&)> change;
    };
    auto change = [](const char* what, bool onParent, std::function<void(eng::Node&)> apply) {
        return ChangeCase{what, onParent, std::move(apply)};
    };
    const ChangeCase cases[] = {
        change("rotation", false, [](eng::Node& n) { n.setRotation(30); }),
        change("the parent's rotation", true, [](eng::Node& n) { n.setRotation(-45); }),
        change("position", false, [](eng::Node& n) { n.setPosition(3, 7); }),
        change("the parent's position", true, [](eng::Node& n) { n.setPosition(-20, 5); }),
        change("anchor", false, [](eng::Node& n) { n.setAnchorPoint(Vec2(0, 1)); }),
        change("content size", false, [](eng::Node& n) { n.setContentSize(eng::Size(20, 4)); }),
        change("scale", false, [](eng::Node& n) { n.setScale(3); }),
        change("the parent's scale on x", true, [](eng::Node& n) { n.setScaleX(-2); }),
        change("scale on y", false, [](eng::Node& n) { n.setScaleY(0.5f); }),
        change("anchor ignored", false,
               [](eng::Node& n) { n.setIgnoreAnchorPointForPosition(true); }),
    };
    // Each call builds a new chain with the same numbers, so two chains given the same change must
    // agree on every point.
    auto chain = [this] {
        eng::Node* outer = eng::Node::create();
        outer->setPosition(100, 100);
        outer->setRotation(90);
        eng::Node* inner = eng::Node::create();
        inner->setContentSize({10, 10});
        inner->setAnchorPoint({0.5f, 0.5f});
        inner->setPosition(10, 0);
        outer->addChild(inner);
        mScene->addChild(outer);
        return inner;
    };
    // The point lies off inner's centre, which is its anchor: at (5, 5) a turn or a scale of inner
    // would leave it in place and the case would prove nothing.
    const Vec2 local = {2, 8};
    const Vec2 world = {50, 60};
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // This chain is changed before its first conversion, so no earlier result can be cached
        // and its answers serve as the reference.
        eng::Node* fresh = chain();
        c.change(c.onParent ? *fresh->getParent() : *fresh);
        const Vec2 after = fresh->convertToWorldSpace(local);
        const Vec2 inNodeAfter = fresh->convertToNodeSpace(world);

        // This one converts first, which fills the cache, and is changed afterwards. A setter that
        // kept the old transform would give the old point here.
        eng::Node* converted = chain();
        const Vec2 before = converted->convertToWorldSpace(local);
        // Without a visible move, a stale cache would give the right answer too. Halving the scale
        // on y, for example, moves the point by 1.5.
        ASSERT_GT(std::abs(after.x - before.x) + std::abs(after.y - before.y), 0.5f)
            << "the change must move the point";
        c.change(c.onParent ? *converted->getParent() : *converted);
        expectNear(converted->convertToWorldSpace(local), after);
        expectNear(converted->convertToNodeSpace(world), inNodeAfter);
    }
}

// The centre anchor is set on purpose and must not shift the layer: its corner (0, 0) lands on the
// position itself, and (32, 29) lands that much further on. The opacity comes from the colour's
// alpha.
TEST_F(NodeTest, LayersArePlacedByTheirLowerLeftCorner) {
    eng::LayerColor* box = eng::LayerColor::create({0, 0, 0, 195}, 32, 29);
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition(779, 540.5f);
    mScene->addChild(box);
    expectNear(box->convertToWorldSpace({0, 0}), {779, 540.5f});
    expectNear(box->convertToWorldSpace({32, 29}), {811, 569.5f});
    EXPECT_EQ(box->getOpacity(), 195);
}

TEST_F(NodeTest, ChildrenSortByLocalOrderAndTiesKeepInsertionOrder) {
    eng::Node* parent = eng::Node::create();
    const int orders[] = {0, -1, 10, 0, -1};
    for (int i = 0; i < 5; ++i) {
        eng::Node* child = eng::Node::create();
        // The tag is the insertion index, so the expected list reads as orders -1, -1, 0, 0, 10,
        // with 1 before 4 and 0 before 3.
        child->setTag(i);
        parent->addChild(child, orders[i]);
    }
    std::vector<int> tags;
    for (eng::Node* child : parent->getChildren()) {
        tags.push_back(child->getTag());
    }
    EXPECT_EQ(tags, (std::vector<int>{1, 4, 0, 3, 2}));
    EXPECT_EQ(parent->getChildByTag(3)->getLocalZOrder(), 0);
}

TEST_F(NodeTest, EnteringAndLeavingTheSceneReachesTheWholeSubtree) {
    eng::Node* parent = eng::Node::create();
    eng::Node* child = eng::Node::create();
    parent->addChild(child);
    EXPECT_FALSE(child->isRunning());
    EXPECT_TRUE(child->isPaused());
    mScene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_FALSE(child->isPaused());
    // Holds the parent across its removal, since the checks below still read both nodes.
    eng::RefPtr<eng::Node> keep(parent);
    parent->removeFromParent();
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(parent->getParent(), nullptr);
}

} // namespace

// The scene graph's node. In order:
//   1. Making and destroying a node (create, ~Node).
//   2. Place, anchor, size, scale, rotation, opacity and z order (setPosition to
//      setLocalZOrder).
//   3. Children: adding, removing, finding, sorting; the node's scene (addChild to
//      getScene).
//   4. Transforms between the node, its parent and the world; the bounding box
//      (getNodeToParentTransform to getBoundingBox).
//   5. Entering and leaving the running scene, cleanup (onEnter to cleanup).
//   6. Actions (runAction to getNumberOfRunningActions).
//   7. Scheduled callbacks, pause and resume (scheduleUpdate to resume).
//   8. Drawing: visiting the tree in z order (visit, draw).
#include "engine/Node.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Layer.h"
#include "engine/RenderQueue.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Insertion stamps keep sibling order stable when local z orders tie.
unsigned long gNextOrderOfArrival = 1;
// Bumped by every change of any node's placement or parent; 0 is never current.
std::uint64_t gTransformEpoch = 1;
} // namespace

Node* Node::create() {
    Node* node = makeAutoreleased<Node>();
    node->init();
    return node;
}

Node::Node() = default;

Node::~Node() {
    // A child that someone else still holds outlives this node, so its parent pointer must not
    // dangle.
    for (Node* child : mChildren) {
        child->mParent = nullptr;
    }
    Director* director = Director::getInstanceIfExists();
    if (director) {
        director->getScheduler().unscheduleAllForTarget(this);
        director->getEventDispatcher().removeEventListenersForReceiver(this);
    }
}

// Two caches go stale here. The dirty flag covers this node's own matrix; the epoch covers the
// world matrices of the node and everything below it without walking the subtree. Each placement
// setter must do both.
void Node::setPosition(Vec2 position) {
    mPosition = position;
    mTransformDirty = true;
    ++gTransformEpoch;
}

void Node::setAnchorPoint(Vec2 anchor) {
    mAnchorPoint = anchor;
    mTransformDirty = true;
    ++gTransformEpoch;
}

Vec2 Node::getAnchorPointInPoints() const {
    return {mAnchorPoint.x * mContentSize.width, mAnchorPoint.y * mContentSize.height};
}

// The size counts as placement because the anchor offset derives from it: with an anchor of 0.5,
// growing from 100 to 200 wide moves the offset from 50 to 100.
void Node::setContentSize(Size size) {
    mContentSize = size;
    mTransformDirty = true;
    ++gTransformEpoch;
}

void Node::setScale(float scale) {
    mScaleX = scale;
    mScaleY = scale;
    mTransformDirty = true;
    ++gTransformEpoch;
}

void Node::setScaleX(float scaleX) {
    mScaleX = scaleX;
    mTransformDirty = true;
    ++gTransformEpoch;
}

void Node::setScaleY(float scaleY) {
    mScaleY = scaleY;
    mTransformDirty = true;
    ++gTransformEpoch;
}

float Node::getScale() const {
    // With NDEBUG the assert is gone and an uneven node reports its x scale.
    assert(mScaleX == mScaleY && "getScale() on a node scaled unevenly: use getScaleX/Y");
    return mScaleX;
}

void Node::setRotation(float degrees) {
    mRotation = degrees;
    mTransformDirty = true;
    ++gTransformEpoch;
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    mIgnoreAnchorPointForPosition = ignore;
    mTransformDirty = true;
    ++gTransformEpoch;
}

// Each step truncates: 128 under a parent of 128 gives 16384 / 255 = 64, and one more 128 above
// gives 32.
std::uint8_t Node::getDisplayedOpacity() const {
    unsigned opacity = mOpacity;
    for (const Node* node = mParent; node; node = node->mParent) {
        opacity = opacity * node->mOpacity / 255;
    }
    return static_cast<std::uint8_t>(opacity);
}

// Only marks the parent's order stale; the sort waits for the next getChildren. The arrival stamp
// is kept, so among equal z orders the node still stands by when it was added.
void Node::setLocalZOrder(int z) {
    mLocalZOrder = z;
    if (mParent) {
        mParent->mChildrenSorted = false;
    }
}

void Node::addChild(Node* child) {
    addChild(child, child->mLocalZOrder, child->mTag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child->mTag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild(null): create the child first");
    assert(!child->mParent && "addChild: the node already has a parent; remove it first");
    assert(child != this && "addChild: a node cannot be its own child");
    mChildren.pushBack(child);
    // The parent link, z order and tag are set before onEnter, so an override can already use them
    // and reach the scene. Under a node that is not running the child just waits: this node's own
    // onEnter enters it later.
    child->mParent = this;
    ++gTransformEpoch;
    child->mLocalZOrder = localZOrder;
    child->mTag = tag;
    // A new stamp on every add puts a child that was removed and added again last among its
    // equals.
    child->mOrderOfArrival = gNextOrderOfArrival++;
    mChildrenSorted = false;
    if (mRunning) {
        child->onEnter();
    }
}

// Exit and cleanup run while the parent link still stands, so overrides can reach the parent and
// scene. Without cleanup, actions and timers stay registered but paused by onExit, ready for the
// node to be added again.
void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->mParent != this) {
        return;
    }
    // Keep the child alive until it has left: its onExit may drop the last other reference.
    RefPtr<Node> keep(child);
    if (child->mRunning) {
        child->onExit();
    }
    if (cleanupChild) {
        child->cleanup();
    }
    child->mParent = nullptr;
    ++gTransformEpoch;
    mChildren.eraseObject(child);
}

void Node::removeChildByTag(int tag, bool cleanupChild) {
    // When no child has the tag this passes null, which removeChild ignores.
    removeChild(getChildByTag(tag), cleanupChild);
}

void Node::removeAllChildren(bool cleanupChildren) {
    // Asks for the last child afresh each round, because onExit may change the list and would
    // invalidate an iterator.
    while (!mChildren.empty()) {
        removeChild(mChildren.back(), cleanupChildren);
    }
}

void Node::removeFromParent(bool cleanupSelf) {
    if (mParent) {
        mParent->removeChild(this, cleanupSelf);
    }
}

// Looks at direct children only and does not sort first, so with duplicate tags the match depends
// on the order the list is in at the time.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : mChildren) {
        if (child->mTag == tag) {
            return child;
        }
    }
    return nullptr;
}

// The reference is to the live list. Callers that run code able to add or remove children, such as
// onEnter, copy it first.
const RefVector<Node>& Node::getChildren() const {
    sortChildren();
    return mChildren;
}

void Node::sortChildren() const {
    if (mChildrenSorted) {
        return;
    }
    // Sorts plain pointers while mChildren still holds its references, so no child can be freed
    // before the swap. Z orders 0, 0, -1 added in that order come out as third, first, second.
    std::vector<Node*> order(mChildren.begin(), mChildren.end());
    std::stable_sort(order.begin(), order.end(), [](const Node* a, const Node* b) {
        if (a->mLocalZOrder != b->mLocalZOrder) {
            return a->mLocalZOrder < b->mLocalZOrder;
        }
        return a->mOrderOfArrival < b->mOrderOfArrival;
    });
    RefVector<Node> sorted;
    for (Node* child : order) {
        sorted.pushBack(child);
    }
    mChildren.swap(sorted);
    mChildrenSorted = true;
}

Scene* Node::getScene() const {
    const Node* node = this;
    while (node->mParent) {
        node = node->mParent;
    }
    // The topmost ancestor may be a plain node, when the tree is not attached to a scene; the cast
    // then gives null. A scene returns itself.
    return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

AffineTransform Node::getNodeToParentTransform() const {
    if (!mTransformDirty) {
        return mTransform;
    }
    // Content point p maps to: position + R(rotation) * S(scale) * (p - anchorInPoints).
    const double radians = static_cast<double>(mRotation) * std::numbers::pi / 180.0;
    const float c = static_cast<float>(std::cos(radians));
    const float s = static_cast<float>(std::sin(radians));
    AffineTransform t;
    // The signs make positive angles turn clockwise with y up: at 90 degrees and scale 1, the
    // point (1, 0) goes to (0, -1).
    t.a = mScaleX * c;
    t.b = -mScaleX * s;
    t.c = mScaleY * s;
    t.d = mScaleY * c;
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = mPosition;
    // The anchor stays the pivot for turning and scaling either way; only what the position places
    // changes. At (100, 50), with size 40 by 20, anchor (0.5, 0.5) and no turn or scale, the
    // lower-left corner lands on (80, 40), or on (100, 50) with the flag set.
    if (mIgnoreAnchorPointForPosition) {
        origin = origin + anchor;
    }
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    mTransform = t;
    mTransformDirty = false;
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    // The recursion refreshes the ancestors' caches too, so a sibling asked in the same epoch
    // stops at the shared parent. mWorldEpoch starts at 0, which is never current, so the first
    // call always computes.
    if (mWorldEpoch != gTransformEpoch) {
        mWorldTransform = mParent ? AffineTransform::concat(getNodeToParentTransform(),
                                                            mParent->getNodeToWorldTransform())
                                  : getNodeToParentTransform();
        mWorldEpoch = gTransformEpoch;
    }
    return mWorldTransform;
}

std::uint64_t Node::getTransformEpoch() {
    return gTransformEpoch;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    AffineTransform t = getNodeToParentTransform();
    // A turned box needs all four corners: 40 by 20 turned by 90 degrees has bounds 20 by 40.
    Vec2 corners[] = {t.apply({0, 0}), t.apply({mContentSize.width, 0}),
                      t.apply({0, mContentSize.height}),
                      t.apply({mContentSize.width, mContentSize.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (Vec2 p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

void Node::onEnter() {
    // Set before the children are entered, so a child added during the loop is entered by addChild
    // itself. The checks below then skip children already running or removed meanwhile.
    mRunning = true;
    resume();
    // Work on a copy: a child's onEnter may add or remove siblings.
    RefVector<Node> children = getChildren();
    for (Node* child : children) {
        if (child->mParent == this && !child->mRunning) {
            child->onEnter();
        }
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children leave, so a child added by one of their onExit calls is not
    // entered.
    mRunning = false;
    RefVector<Node> children = getChildren();
    for (Node* child : children) {
        if (child->mParent == this && child->mRunning) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    Director::getInstance().getEventDispatcher().removeEventListenersForTarget(this);
    // The copy keeps the children alive and the loop valid if a cleanup override changes the list;
    // order does not matter here, so it is not sorted.
    RefVector<Node> children = mChildren;
    for (Node* child : children) {
        child->cleanup();
    }
}

Action* Node::runAction(Action* action) {
    assert(action && "runAction(null): create the action first");
    Director::getInstance().getActionManager().addAction(action, this);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // No target is passed, unlike the calls by tag: the action alone says what to stop.
    Director::getInstance().getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance().getActionManager().removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance().getActionManager().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::scheduleUpdate() {
    Director::getInstance().getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    Director::getInstance().getScheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key,
                    float delay) {
    // With an interval of 2 and the default delay of -1 the first call comes after 2 seconds; a
    // delay of 0 is passed on as it is.
    Director::getInstance().getScheduler().schedule(std::move(callback), this, interval,
                                                    Scheduler::kRepeatForever,
                                                    delay < 0 ? interval : delay, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    Director::getInstance().getScheduler().schedule(std::move(callback), this, 0.0f, 1, delay, key);
}

void Node::unschedule(const std::string& key) {
    // Keys are looked up together with the node, so different nodes can use the same key.
    Director::getInstance().getScheduler().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance().getScheduler().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance().getScheduler().isScheduled(key, this);
}

void Node::pause() {
    // Only the flag changes; actions and timers stay registered and go on after resume.
    mPaused = true;
}

void Node::resume() {
    mPaused = false;
}

// Transform and opacity are handed down as arguments, so one walk needs no climb back to the root.
// A hidden node hides its whole subtree.
void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                 std::uint8_t parentOpacity) {
    if (!mVisible) {
        return;
    }
    const AffineTransform toWorld =
        AffineTransform::concat(getNodeToParentTransform(), parentToWorld);
    const auto opacity = static_cast<std::uint8_t>(unsigned{mOpacity} * parentOpacity / 255);
    // This is the live list, so a draw override must not add or remove children of a node being
    // visited.
    const RefVector<Node>& children = getChildren();
    std::size_t i = 0;
    // Children with a negative z order go behind the node's own picture. The list is sorted, so
    // the second loop carries on from the same index: with -1, 0 and 5, the first is visited, then
    // the node draws, then the other two.
    for (; i < children.size() && children[i]->mLocalZOrder < 0; ++i) {
        children[i]->visit(queue, toWorld, opacity);
    }
    // Must come right before draw, since the children visited above have set their own value on
    // the queue. Global z is not inherited.
    queue.setGlobalZOrder(mGlobalZOrder);
    draw(queue, toWorld, opacity);
    for (; i < children.size(); ++i) {
        children[i]->visit(queue, toWorld, opacity);
    }
}

void Node::draw(RenderQueue&, const AffineTransform&, std::uint8_t) {}

} // namespace eng

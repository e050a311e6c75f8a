// Node: the element of the scene graph. Owns its children (one reference each), its place
// (position of the anchor point in the parent's space), its look (scale, rotation,
// visibility, opacity, colour) and its drawing order. Actions and timers are registered
// per node with the director's ActionManager and Scheduler; they run only while the node
// is in the running scene and not paused. While the engine runs one of a node's callbacks it
// holds the node and every node above it (CallbackHold.h).
//
// Every game object derives from Node (directly or through Sprite, Label, Layer ...).
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefVector.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eng {

class Action;
class RenderQueue;
class Scene;

class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Node* create();
    virtual bool init() { return true; }
    // The class name shown by the automation `tree` command.
    virtual const char* typeName() const { return "Node"; }

    // --- Placement. Points in the parent's space; degrees, positive turns clockwise.
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, mPosition.y)); }
    void setPositionY(float y) { setPosition(Vec2(mPosition.x, y)); }
    Vec2 getPosition() const { return mPosition; }
    float getPositionX() const { return mPosition.x; }
    float getPositionY() const { return mPosition.y; }
    // Normalised: (0, 0) lower-left of the content, (1, 1) upper-right.
    void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return mAnchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(Size size);
    Size getContentSize() const { return mContentSize; }
    void setScale(float scale);
    void setScaleX(float scaleX);
    void setScaleY(float scaleY);
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    // Asserts that both axes agree; use getScaleX/Y otherwise.
    float getScale() const;
    void setRotation(float degrees);
    float getRotation() const { return mRotation; }
    // When set, the position places the lower-left corner, whatever the anchor.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return mIgnoreAnchorPointForPosition; }

    // --- Look.
    virtual void setVisible(bool visible) { mVisible = visible; }
    bool isVisible() const { return mVisible; }
    // Opacity multiplies down the tree: a node shows its own times its parents'.
    virtual void setOpacity(std::uint8_t opacity) { mOpacity = opacity; }
    std::uint8_t getOpacity() const { return mOpacity; }
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(Color3B color) { mColor = color; }
    Color3B getColor() const { return mColor; }

    // --- Drawing order. Siblings draw by local z order (ties keep insertion order); the
    // whole scene then draws by global z order (higher later), keeping tree order within
    // one global z order.
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return mLocalZOrder; }
    void setGlobalZOrder(float z) { mGlobalZOrder = z; }
    float getGlobalZOrder() const { return mGlobalZOrder; }
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }

    // --- Tree. The parent holds one reference to each child.
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    void addChild(Node* child, int localZOrder, int tag);
    // cleanup stops the child's actions and timers and removes its scene-graph listeners.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Children in drawing order (sorted by local z order, stable).
    const RefVector<Node>& getChildren() const;
    // The first child in drawing order that is a T (T may be const); null when none is. A
    // screen finds its layer in its scene this way.
    template <typename T> T* getChildOfType() const {
        for (Node* child : getChildren()) {
            if (auto* found = dynamic_cast<T*>(child)) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t getChildrenCount() const { return mChildren.size(); }
    Node* getParent() const { return mParent; }
    // The scene this node belongs to, or null.
    Scene* getScene() const;

    // --- Space conversion through the whole parent chain.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    // Changes whenever any node anywhere is moved, turned, scaled or re-parented: a value
    // computed from world positions stays good while the epoch stays the same.
    static std::uint64_t getTransformEpoch();
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect getBoundingBox() const;

    // --- Running scene. onEnter/onExit recurse into the children; overrides must call
    // the base version.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return mRunning; }
    // Stops every action and timer of this node and its children and removes their
    // scene-graph listeners.
    virtual void cleanup();

    // --- Actions (run by the director's ActionManager).
    // Starts `action` on this node; it steps from the next frame on. Returns the action.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- Timers (run by the director's Scheduler). dt in seconds.
    // Calls update(dt) every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    // Calls `callback` every `interval` seconds (0: every frame), first after `delay`
    // seconds (negative: after one interval). Scheduling an existing key changes its
    // interval.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key,
                  float delay = -1.0f);
    // Calls `callback` once, `delay` seconds from now.
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Pauses / resumes this node's actions and timers (not its children's). Entering the
    // running scene resumes, leaving it pauses.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return mPaused; }

    // --- Drawing. visit() walks the visible subtree and queues what it draws.
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               std::uint8_t parentOpacity);

    Node();

protected:
    ~Node() override;
    // Queues this node's own picture (not its children's). `toWorld` maps content points to
    // world points.
    virtual void draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity);

private:
    void sortChildren() const;

    Vec2 mPosition;
    Vec2 mAnchorPoint;
    Size mContentSize;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    float mRotation = 0.0f;
    bool mIgnoreAnchorPointForPosition = false;
    bool mVisible = true;
    std::uint8_t mOpacity = 255;
    Color3B mColor;
    int mLocalZOrder = 0;
    float mGlobalZOrder = 0.0f;
    int mTag = kInvalidTag;
    unsigned long mOrderOfArrival = 0;

    Node* mParent = nullptr;
    mutable RefVector<Node> mChildren;
    mutable bool mChildrenSorted = true;

    bool mRunning = false;
    bool mPaused = true;

    // The node-to-parent transform, remade only after a change of placement: the claw's
    // catch test converts hundreds of points a frame.
    mutable AffineTransform mTransform;
    mutable bool mTransformDirty = true;
    // The node-to-world transform and the placement epoch it was made in; any change of
    // placement anywhere starts a new epoch.
    mutable AffineTransform mWorldTransform;
    mutable std::uint64_t mWorldEpoch = 0;
};

} // namespace eng

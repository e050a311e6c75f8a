// Director: runs the frame loop and shows one scene at a time. Owns the Scheduler, the
// ActionManager and the EventDispatcher. Each frame (mainLoop):
//   1. the before-frame callback runs (setBeforeFrame), then queued input is dispatched in
//      arrival order (dropped while a fade runs);
//   2. arrived HTTP responses are handed to their handlers;
//   3. a scene change asked for since the last frame takes effect (the last request wins);
//   4. time advances by dt: actions, then per-frame updates, then timers; the fade moves on;
//   5. the running scene is drawn, when the surface has a RenderBackend;
//   6. the autorelease pool is drained.
//
// A fade of length T: the incoming scene enters (its timers and actions run) when the fade
// starts and getRunningScene() returns it from then on; the outgoing scene is drawn
// darkening for T / 2, the incoming one brightening for T / 2, and the outgoing scene
// leaves when the fade ends.
#pragma once

#include "engine/ActionManager.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/RenderQueue.h"
#include "engine/Scheduler.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Director {
public:
    static Director& getInstance();
    // The director if one has been made (destructors run at exit use this).
    static Director* getInstanceIfExists();
    // Tears the director down (scenes, timers, actions, listeners) and makes a fresh one.
    static void resetInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return mView.get(); }
    // The design area's size in points (960 x 640 once the game has set it).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    // Atlas and picture pixels per design point.
    float getContentScaleFactor() const { return mContentScaleFactor; }
    void setContentScaleFactor(float scale) { mContentScaleFactor = scale; }

    void setAnimationInterval(double seconds) { mAnimationInterval = seconds; }
    double getAnimationInterval() const { return mAnimationInterval; }
    void stopAnimation() { mAnimating = false; }
    void startAnimation() { mAnimating = true; }
    bool isAnimating() const { return mAnimating; }

    // Enters `scene` at once; only for the first scene.
    void runWithScene(Scene* scene);
    // Shows `scene` from the next frame, through a fade of `fadeSeconds` (0: at once).
    void replaceScene(Scene* scene, float fadeSeconds = 0.0f);
    Scene* getRunningScene() const { return mRunningScene.get(); }
    bool isInTransition() const { return static_cast<bool>(mOutgoingScene); }
    // How many scenes have left so far: a replaced scene at once, a faded-out one when its
    // fade ends. A host that sees it change over a mainLoop may let go of what only the
    // scenes that left used (the frame's autorelease pool is drained by then).
    std::uint64_t getScenesLeft() const { return mScenesLeft; }

    // Input for the next frame: a touch in design points; a key or gamepad button pressed or
    // released, as the platform names it (KeyCode.h).
    void queueTouch(TouchPhase phase, Vec2 location);
    void queueKey(KeyCode key, bool pressed);
    // Whether input is queued for the next frame. Seen from the before-frame callback, it is
    // what the host queued since the last frame: a person's input, not the callback's own.
    bool hasQueuedInput() const { return !mInput.empty(); }
    // Drops the queued input unseen.
    void discardQueuedInput() { mInput.clear(); }
    // The frame (getTotalFrames) that last dispatched input; 0 before any.
    std::uint64_t getLastInputFrame() const { return mLastInputFrame; }

    // One frame; dt in seconds.
    void mainLoop(double dt);
    // Called first in every frame, before the queued input is dispatched, so input it queues
    // is handled in that same frame (the window's autoplayer plays through it). Empty: none.
    void setBeforeFrame(std::function<void()> callback) { mBeforeFrame = std::move(callback); }
    bool hasBeforeFrame() const { return static_cast<bool>(mBeforeFrame); }
    // Draws the running scene (and the fade) to `backend`.
    void drawScene(RenderBackend& backend);
    std::uint64_t getTotalFrames() const { return mTotalFrames; }

    // Asks the host to close the game after this frame.
    void end() { mEndRequested = true; }
    bool isEndRequested() const { return mEndRequested; }

    Scheduler& getScheduler() { return mScheduler; }
    ActionManager& getActionManager() { return mActionManager; }
    EventDispatcher& getEventDispatcher() { return mEventDispatcher; }

    Director();
    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    struct InputEvent {
        bool isKey = false;
        TouchPhase phase = TouchPhase::Began; // touches only
        Vec2 location;                        // touches only
        KeyCode key = KeyCode::Escape;        // keys only
        bool pressed = false;                 // keys only
    };
    void dispatchInput();
    void startPendingScene();
    void finishFade();
    void advanceFade(double dt);
    void shutDown();

    Scheduler mScheduler;
    ActionManager mActionManager;
    EventDispatcher mEventDispatcher;
    RefPtr<GLView> mView;
    RefPtr<Scene> mRunningScene;
    RefPtr<Scene> mPendingScene;
    float mPendingFade = 0;
    RefPtr<Scene> mOutgoingScene;
    double mFadeDuration = 0;
    double mFadeElapsed = 0;
    std::vector<InputEvent> mInput;
    RenderQueue mRenderQueue;
    float mContentScaleFactor = 2.0f;
    double mAnimationInterval = 1.0 / 60.0;
    bool mAnimating = true;
    bool mEndRequested = false;
    std::uint64_t mTotalFrames = 0;
    std::uint64_t mLastInputFrame = 0;
    std::uint64_t mScenesLeft = 0;
    std::function<void()> mBeforeFrame;
};

} // namespace eng

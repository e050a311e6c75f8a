/*
 * Keeps the single Director, drives its frames and moves scenes in and out. Input and scene
 * changes are only recorded when asked for; mainLoop() acts on them at fixed points of the frame,
 * so handlers do not swap scenes under a running dispatch. During a fade two scenes are alive:
 * mRunningScene is already the incoming one, and a set mOutgoingScene is what marks the
 * transition. Teardown goes through shutDown(), which may run more than once.
 */
#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/HttpClient.h"

#include <algorithm>

namespace eng {

namespace {
std::unique_ptr<Director>& directorSlot() {
    // The pool is made first so that it is destroyed last: the director drains it on its
    // way out.
    AutoreleasePool::getInstance();
    static std::unique_ptr<Director> director;
    return director;
}
} // namespace

Director& Director::getInstance() {
    if (!directorSlot()) {
        directorSlot() = std::make_unique<Director>();
    }
    return *directorSlot();
}

Director* Director::getInstanceIfExists() {
    return directorSlot().get();
}

// The old director stays in the slot during shutDown() and the drain, so scene code that calls
// getInstance() on its way out still finds it. The slot is emptied before the new director is
// made, so the two do not overlap. The destructor's own shutDown() then finds the scenes already
// gone.
void Director::resetInstance() {
    if (directorSlot()) {
        directorSlot()->shutDown();
    }
    AutoreleasePool::getInstance().drain();
    directorSlot().reset();
    directorSlot() = std::make_unique<Director>();
}

Director::Director() = default;

Director::~Director() {
    // Everything the scenes hold goes while the scheduler, actions and listeners still exist.
    shutDown();
    AutoreleasePool::getInstance().drain();
}

// Scenes leave before listeners, actions and timers are cleared, so onExit() and cleanup() can
// still use them. A pending scene is dropped without ever having entered.
void Director::shutDown() {
    mPendingScene.reset();
    mInput.clear();
    if (mOutgoingScene) {
        finishFade();
    }
    if (mRunningScene) {
        // A local reference keeps the scene alive through both calls, whatever happens to
        // mRunningScene meanwhile.
        RefPtr<Scene> scene = mRunningScene;
        if (scene->isRunning()) {
            scene->onExit();
        }
        scene->cleanup();
        mRunningScene.reset();
    }
    mEventDispatcher.removeAllEventListeners();
    mActionManager.removeAllActions();
    mScheduler.unscheduleAll();
    mView.reset();
}

void Director::setOpenGLView(GLView* view) {
    mView = view;
}

Size Director::getWinSize() const {
    return mView ? mView->getDesignResolutionSize() : Size(960, 640);
}

void Director::runWithScene(Scene* scene) {
    assert(scene && "runWithScene(null): create the scene first");
    assert(!mRunningScene && "runWithScene is for the first scene; use replaceScene");
    mRunningScene = scene;
    scene->onEnter();
}

// Only records the request; startPendingScene() carries it out. A second call before then
// overwrites both the scene and the fade time.
void Director::replaceScene(Scene* scene, float fadeSeconds) {
    assert(scene && "replaceScene(null): create the scene first");
    mPendingScene = scene;
    mPendingFade = fadeSeconds;
}

void Director::queueTouch(TouchPhase phase, Vec2 location) {
    mInput.push_back({.isKey = false, .phase = phase, .location = location});
}

void Director::queueKey(KeyCode key, bool pressed) {
    mInput.push_back({.isKey = true, .phase = {}, .location = {}, .key = key, .pressed = pressed});
}

void Director::mainLoop(double dt) {
    if (mBeforeFrame) {
        // A copy: the callback may replace itself.
        const std::function<void()> beforeFrame = mBeforeFrame;
        beforeFrame();
    }
    // Counted after the callback, which therefore still sees the previous frame's number.
    ++mTotalFrames;
    dispatchInput();
    HttpClient::getInstance().dispatchResponses();
    // Runs after input and responses, so a change they ask for shows in this same frame. One asked
    // for by an action or timer below waits for the next frame.
    startPendingScene();
    mActionManager.update(dt);
    mScheduler.update(dt);
    advanceFade(dt);
    if (mView) {
        if (RenderBackend* backend = mView->getRenderBackend()) {
            drawScene(*backend);
        }
    }
    AutoreleasePool::getInstance().drain();
}

void Director::dispatchInput() {
    // Taking the queue first leaves events queued by a handler for the next frame and keeps the
    // loop's vector unchanged.
    std::vector<InputEvent> input;
    input.swap(mInput);
    if (!input.empty()) {
        mLastInputFrame = mTotalFrames;
    }
    for (const InputEvent& event : input) {
        // A fade swallows input; a touch that began before it never gets its end.
        if (isInTransition()) {
            mEventDispatcher.dispatchTouchCancelled();
            continue;
        }
        if (event.isKey) {
            mEventDispatcher.dispatchKey(event.key, event.pressed);
            continue;
        }
        switch (event.phase) {
        case TouchPhase::Began:
            mEventDispatcher.dispatchTouchBegan(mRunningScene.get(), event.location);
            break;
        case TouchPhase::Moved:
            mEventDispatcher.dispatchTouchMoved(event.location);
            break;
        case TouchPhase::Ended:
            mEventDispatcher.dispatchTouchEnded(event.location);
            break;
        case TouchPhase::Cancelled:
            mEventDispatcher.dispatchTouchCancelled();
            break;
        }
    }
}

void Director::startPendingScene() {
    if (!mPendingScene) {
        return;
    }
    // A fade still running is cut short: its outgoing scene leaves now, since there is room for
    // only one.
    if (mOutgoingScene) {
        finishFade();
    }
    RefPtr<Scene> incoming = std::move(mPendingScene);
    mPendingScene.reset();
    // Sent before the swap, while the scene that claimed the touch is still the running one.
    mEventDispatcher.dispatchTouchCancelled();
    if (mPendingFade > 0 && mRunningScene) {
        mOutgoingScene = mRunningScene;
        mFadeDuration = mPendingFade;
        mFadeElapsed = 0;
        mRunningScene = incoming;
        incoming->onEnter();
        return;
    }
    // Without a fade the old scene leaves before the new one enters; with a fade it stays entered
    // until finishFade().
    RefPtr<Scene> outgoing = mRunningScene;
    mRunningScene = incoming;
    if (outgoing) {
        outgoing->onExit();
        outgoing->cleanup();
        ++mScenesLeft;
    }
    incoming->onEnter();
}

void Director::advanceFade(double dt) {
    if (!mOutgoingScene) {
        return;
    }
    mFadeElapsed += dt;
    // Summed frame times can land a hair short of the duration; the tolerance saves the fade from
    // lasting one more frame.
    if (mFadeElapsed >= mFadeDuration - 1e-6) {
        finishFade();
    }
}

void Director::finishFade() {
    // Cleared before the scene's exit code runs, so isInTransition() is already false there.
    RefPtr<Scene> outgoing = std::move(mOutgoingScene);
    mOutgoingScene.reset();
    if (outgoing->isRunning()) {
        outgoing->onExit();
    }
    outgoing->cleanup();
    ++mScenesLeft;
}

void Director::drawScene(RenderBackend& backend) {
    const Size design = getWinSize();
    backend.beginFrame(design);
    Scene* shown = mRunningScene.get();
    double darkness = 0;
    if (mOutgoingScene) {
        // For a fade of 1 s, half is 0.5. At 0.25 s the outgoing scene shows with darkness 0.5,
        // alpha 127; at 0.5 s the incoming one takes over fully black; at 0.75 s darkness is back
        // to 0.5.
        const double half = mFadeDuration / 2;
        if (mFadeElapsed < half) {
            shown = mOutgoingScene.get();
            darkness = mFadeElapsed / half;
        } else {
            darkness = 1.0 - (mFadeElapsed - half) / half;
        }
    }
    if (shown) {
        shown->visit(mRenderQueue, AffineTransform{}, 255);
        // Flushed before the black quad is drawn, so that the quad covers the scene.
        mRenderQueue.flush(backend);
    }
    if (darkness > 0) {
        const auto alpha = static_cast<std::uint8_t>(std::clamp(darkness, 0.0, 1.0) * 255.0);
        backend.drawSolid({Vec2(0, 0), Vec2(design.width, 0), Vec2(design.width, design.height),
                           Vec2(0, design.height)},
                          {0, 0, 0, alpha});
    }
    backend.endFrame();
}

} // namespace eng

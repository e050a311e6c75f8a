/*
 * Runs an application for a bounded number of frames on a surface that only counts what it is
 * asked to draw. runTemplate installs the view factory, audio and text measurer before launch,
 * because the launch may already create views and labels. Each pass of the main loop hands the
 * director a fixed time step, and the view's backend adds up frames and quads. The counts are
 * copied out before everything is torn down.
 */
#include "engine/template/TemplateHost.h"

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Label.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

namespace eng {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

TemplateView* currentView() {
    return dynamic_cast<TemplateView*>(Director::getInstance().getOpenGLView());
}

// In the reverse order of installing, so nothing is left pointing at a torn-down part.
void shutDown() {
    // The director and the pooled objects go while audio and measurer are still installed, so
    // destructors that run here can still reach them.
    Director::resetInstance();
    AutoreleasePool::getInstance().drain();
    GLView::setFactory(nullptr);
    AudioEngine::setInstance(nullptr);
    Label::setTextMeasurer(nullptr);
}

} // namespace

void TemplateRenderBackend::beginFrame(Size) {
    assert(!mInFrame && "TemplateRenderBackend: beginFrame twice without endFrame");
    mInFrame = true;
}

void TemplateRenderBackend::drawTexture(const Texture2D&, const Quad&, const Quad&, Color4B) {
    ++mQuadsDrawn;
}

void TemplateRenderBackend::drawSolid(const Quad&, Color4B) {
    ++mQuadsDrawn;
}

void TemplateRenderBackend::drawText(const TextStyle&, const std::string&, const Quad&, Color4B) {
    ++mQuadsDrawn;
}

void TemplateRenderBackend::endFrame() {
    assert(mInFrame && "TemplateRenderBackend: endFrame without beginFrame");
    mInFrame = false;
    ++mFramesDrawn;
}

Size TemplateTextMeasurer::measure(const TextStyle& style, const std::string& text) {
    std::size_t widest = 0;
    std::size_t lines = 0;
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, end - start);
        start = end + 1;
    }
    return {static_cast<float>(widest) * style.fontSize / 2,
            static_cast<float>(lines) * style.fontSize};
}

void TemplateAudio::onPreloadEffect(const std::string&) {}
void TemplateAudio::onPlayEffect(unsigned, const std::string&, bool, float, float, float) {}
void TemplateAudio::onStopEffect(unsigned) {}
void TemplateAudio::onStopAllEffects() {}
void TemplateAudio::onPauseAllEffects() {}
void TemplateAudio::onResumeAllEffects() {}
void TemplateAudio::onEffectsVolume(float) {}
void TemplateAudio::onBackgroundMusicVolume(float) {}

TemplateView::TemplateView(const std::string& name, Rect frame, float zoom)
    : GLView(name, frame, zoom) {}

void installTemplateViewFactory() {
    GLView::setFactory([](const std::string& name, Rect frame, float zoom) -> GLView* {
        return makeAutoreleased<TemplateView>(name, frame, zoom);
    });
}

TemplateRun runTemplate(Application& app, int frames) {
    assert(frames >= 0 && "runTemplate: the number of frames cannot be negative");
    installTemplateViewFactory();
    AudioEngine::setInstance(std::make_unique<TemplateAudio>());
    Label::setTextMeasurer(std::make_shared<TemplateTextMeasurer>());
    app.initGLContextAttrs();
    TemplateRun run;
    if (!app.applicationDidFinishLaunching() || !currentView()) {
        shutDown();
        return run;
    }
    Director& director = Director::getInstance();
    // The end request is checked before each frame, so a game that asks to end while launching
    // runs none and still reports status 0.
    for (int i = 0; i < frames && !director.isEndRequested(); ++i) {
        director.mainLoop(kFrameSeconds);
    }
    run.status = 0;
    // Must come before shutDown, as the backend holding the counts is a member of the view.
    if (const TemplateView* view = currentView()) {
        run.framesDrawn = view->getTemplateBackend().getFramesDrawn();
        run.quadsDrawn = view->getTemplateBackend().getQuadsDrawn();
    }
    shutDown();
    return run;
}

} // namespace eng

// TemplateHost: the starting point of a new platform backend, a complete backend that draws,
// sounds and measures nothing. Copy engine/template to engine/<platform>, rename Template* and
// fill in each part where its comment says what the platform's version does. The engine tests
// build and run it (tests/engine/TemplateHostTest.cpp), so it keeps up with the interfaces.
//
// A backend provides, and this template holds a no-op of each:
//   - a drawing surface, a GLView whose getRenderBackend() answers, handed out by a factory
//     installed with GLView::setFactory before launch (TemplateView);
//   - a RenderBackend: textured, solid and text quads in design points, origin bottom-left,
//     y up, mapped onto its screen; it decodes and owns every texture (TemplateRenderBackend);
//   - a TextMeasurer that measures text exactly as its drawText lays it out, installed with
//     Label::setTextMeasurer before labels are made (TemplateTextMeasurer);
//   - an AudioEngine: the private on...() hooks, installed with AudioEngine::setInstance
//     (TemplateAudio);
//   - the main loop: launch the Application, run Director::mainLoop once a frame with the
//     real time elapsed (bounded), queue input with Director::queueTouch and queueKey
//     (touches in design points; keys and gamepad buttons as the KeyCode of each, named for
//     what they are, and the platform's back gesture as KeyCode::Back),
//     call the background/foreground pair when the app is hidden and shown, stop at
//     Director::isEndRequested, then tear down what it installed (runTemplate).
// Not in the template, as the engine core has them or the platform may not need them:
//   - downloads: HttpClient::setInstance with CurlHttpClient where libcurl builds, else a
//     client of the platform's own (engine/web/FetchHttpClient);
//   - the property lists and the downloaded pictures' decoding: engine/Plist.cpp needs
//     pugixml and engine/PictureRows.cpp libpng and libjpeg; without them replace those two
//     files (engine/web/WebPlist.cpp, WebPictureRows.cpp);
//   - a writable directory that outlives the process (FileUtils::setWritablePath; the
//     browser keeps its own in persistent storage, engine/web/WebStorage);
//   - the desktop's extras: screenshots, window settings, full screen, game controllers.
#pragma once

#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/GLView.h"
#include "engine/RenderBackend.h"

#include <memory>

namespace eng {

// Counts the frames and quads handed to it. A real one draws them onto its screen.
class TemplateRenderBackend final : public RenderBackend {
public:
    void beginFrame(Size designSize) override;
    void drawTexture(const Texture2D& texture, const Quad& texCorners, const Quad& corners,
                     Color4B tint) override;
    void drawSolid(const Quad& corners, Color4B color) override;
    void drawText(const TextStyle& style, const std::string& text, const Quad& corners,
                  Color4B tint) override;
    void endFrame() override;

    int getFramesDrawn() const { return mFramesDrawn; }
    int getQuadsDrawn() const { return mQuadsDrawn; }

private:
    int mFramesDrawn = 0;
    int mQuadsDrawn = 0;
    bool mInFrame = false;
};

// Half the font size a character, one font size a line. A real one asks the fonts that
// drawText draws with.
class TemplateTextMeasurer final : public TextMeasurer {
public:
    Size measure(const TextStyle& style, const std::string& text) override;
};

// Plays nothing. A real one plays `file` (an asset path, found through FileUtils) and keeps
// which of its channels plays which effect id.
class TemplateAudio final : public AudioEngine {
private:
    void onPreloadEffect(const std::string& file) override;
    void onPlayEffect(unsigned id, const std::string& file, bool loop, float pitch, float pan,
                      float gain) override;
    void onStopEffect(unsigned id) override;
    void onStopAllEffects() override;
    void onPauseAllEffects() override;
    void onResumeAllEffects() override;
    void onEffectsVolume(float volume) override;
    void onBackgroundMusicVolume(float volume) override;
};

// The surface the factory hands out, owning its backend. A real one opens the platform's
// window or canvas here and maps its input positions onto design points.
class TemplateView final : public GLView {
public:
    TemplateView(const std::string& name, Rect frame, float zoom);

    RenderBackend* getRenderBackend() override { return &mBackend; }
    const TemplateRenderBackend& getTemplateBackend() const { return mBackend; }

private:
    TemplateRenderBackend mBackend;
};

// Makes GLView::createWithRect hand out TemplateViews.
void installTemplateViewFactory();

struct TemplateRun {
    int status = 1;      // 0 after a normal end, 1 when the app or its surface did not start
    int framesDrawn = 0; // by the surface's backend
    int quadsDrawn = 0;
};

// The main loop: installs the view factory, the player and the measurer, launches `app`,
// runs up to `frames` frames of 1/60 s (a real loop runs until the window closes, with the
// real time elapsed) unless the game ends first, then tears the director and what it
// installed down again.
TemplateRun runTemplate(Application& app, int frames);

} // namespace eng

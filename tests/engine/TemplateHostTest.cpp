// The backend template runs an app as a real host would: it launches it on the template's
// surface, draws every frame through the surface's backend, measures labels with its
// measurer, stops when the game ends, and leaves nothing installed behind.
#include "engine/template/TemplateHost.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RecordingAudio.h"

#include <gtest/gtest.h>

namespace {

// One label on a coloured layer; ends the game on `endOnFrame` when that is not 0.
class LabelApp : public eng::Application {
public:
    bool launches = true;
    int endOnFrame = 0;
    eng::Size labelSize;

    bool applicationDidFinishLaunching() override {
        if (!launches) {
            return false;
        }
        eng::Director& director = eng::Director::getInstance();
        director.setOpenGLView(eng::GLView::createWithRect("Template", {0, 0, 960, 640}));
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(eng::LayerColor::create({10, 20, 30, 255}));
        // The template's measurer opens no font: any absolute path will do.
        eng::Label* label = eng::Label::createWithTTF("Hi\nthere", "/fonts/any.ttf", 20);
        labelSize = label->getContentSize();
        scene->addChild(label);
        if (endOnFrame > 0) {
            scene->schedule([this](float) { endIfDue(); }, 0.0f, "end");
        }
        director.runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    void endIfDue() {
        if (++mFramesRun == endOnFrame) {
            eng::Director::getInstance().end();
        }
    }
    int mFramesRun = 0;
};

TEST(TemplateHostTest, DrawsEveryFrameAndMeasuresWithItsOwnParts) {
    LabelApp app;
    const eng::TemplateRun run = eng::runTemplate(app, 5);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.framesDrawn, 5);
    EXPECT_EQ(run.quadsDrawn, 5 * 2); // the layer and the label
    // Half the size a character of the widest line, the size a line.
    EXPECT_EQ(app.labelSize.width, 50);
    EXPECT_EQ(app.labelSize.height, 40);
}

TEST(TemplateHostTest, StopsWhenTheGameEndsAndTearsDownWhatItInstalled) {
    LabelApp app;
    app.endOnFrame = 3;
    const eng::TemplateRun run = eng::runTemplate(app, 100);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.framesDrawn, 3);
    eng::RefPtr<eng::GLView> plain(eng::GLView::createWithRect("After", {0, 0, 960, 640}));
    EXPECT_EQ(plain->getRenderBackend(), nullptr);
    EXPECT_NE(dynamic_cast<eng::RecordingAudio*>(&eng::AudioEngine::getInstance()), nullptr);
    EXPECT_EQ(eng::Label::getTextMeasurer(), nullptr);
    eng::Director::resetInstance();
}

TEST(TemplateHostTest, AnAppThatDoesNotStartRunsNoFrame) {
    LabelApp app;
    app.launches = false;
    const eng::TemplateRun run = eng::runTemplate(app, 5);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.framesDrawn, 0);
}

} // namespace

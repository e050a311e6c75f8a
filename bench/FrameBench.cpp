// One frame of a busy screen: 200 sprites, each with a running action sequence and a timer,
// a touch dispatched through 200 scene-graph listeners, and the whole tree drawn into the
// render queue of a backend that only counts what it is given.
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <benchmark/benchmark.h>

namespace {

// Times an engine frame from queued touch to draw calls, leaving out the cost of real rendering.
// buildScreen fills a scene with sprites that share one sprite frame; each iteration then queues a
// touch, runs mainLoop and passes the backend to drawScene. CountingBackend answers each draw call
// by raising mDrawn and looks at none of the arguments. The director is shared state, so it is
// reset before the scene is built and again after the loop.
class CountingBackend : public eng::RenderBackend {
public:
    void beginFrame(eng::Size) override {}
    void drawTexture(const eng::Texture2D&, const eng::Quad&, const eng::Quad&,
                     eng::Color4B) override {
        ++mDrawn;
    }
    void drawSolid(const eng::Quad&, eng::Color4B) override { ++mDrawn; }
    void drawText(const eng::TextStyle&, const std::string&, const eng::Quad&,
                  eng::Color4B) override {
        ++mDrawn;
    }
    void endFrame() override {}
    long mDrawn = 0;
};

eng::Texture2D* fakeTexture() {
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                      'I',  'H', 'D', 'R', 0,    0,    0,    90,   0, 0, 0, 80};
    return eng::TextureCache::getInstance().addImageData("bench", png);
}

void buildScreen(eng::Scene* scene, int sprites) {
    eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(fakeTexture(), "target.png");
    for (int i = 0; i < sprites; ++i) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(frame);
        // Rows of 20, 45 apart across and 40 apart upwards: sprite 45 is in column 5 of row 2, at
        // (265, 120).
        sprite->setPosition(static_cast<float>(40 + (i % 20) * 45),
                            static_cast<float>(40 + (i / 20) * 40));
        // Every third sprite gets a lower global order than its neighbours, so drawing order
        // differs from the order of adding.
        sprite->setGlobalZOrder(static_cast<float>(i % 3 == 0 ? 9 : 10));
        scene->addChild(sprite);
        const eng::Vec2 home = sprite->getPosition();
        // Moving out and back to the stored home position keeps the sprites from drifting, however
        // many iterations run.
        sprite->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::MoveTo::create(1.0f, home + eng::Vec2(30, 0)), eng::MoveTo::create(1.0f, home),
             eng::CallFunc::create([] {})})));
        sprite->schedule([](float) {}, 1.0f, "tick");
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [sprite](eng::Touch* touch, eng::Event*) {
            // Returning false leaves the touch unclaimed, so it goes on to the next listener.
            return sprite->getBoundingBox().containsPoint(touch->getLocation());
        };
        eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
            listener, sprite);
    }
}

void BM_FrameOf200Sprites(benchmark::State& state) {
    eng::Director::resetInstance();
    eng::Director& director = eng::Director::getInstance();
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);
    buildScreen(scene, static_cast<int>(state.range(0)));
    CountingBackend backend;
    for (auto _ : state) {
        // The point lies below and left of every sprite's centre. The Ended event closes the
        // touch, so none stays open into the next iteration.
        director.queueTouch(eng::TouchPhase::Began, {-5, -5});
        director.queueTouch(eng::TouchPhase::Ended, {-5, -5});
        director.mainLoop(1.0 / 60.0);
        director.drawScene(backend);
    }
    // Makes the count an observed result, so the compiler cannot drop the work behind it.
    benchmark::DoNotOptimize(backend.mDrawn);
    state.SetItemsProcessed(state.iterations());
    eng::Director::resetInstance();
}
BENCHMARK(BM_FrameOf200Sprites)->Arg(200)->Unit(benchmark::kMicrosecond);

} // namespace

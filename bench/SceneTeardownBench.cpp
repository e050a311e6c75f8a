// Building a big field and leaving it: a scene of N sprites under one field node, every k-th
// of them walking back and forth (a running action, as a mouse has), entered for one frame
// and then replaced, which cleans up every node: its actions, timers and listeners.
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Sprite.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kFrame = 1.0 / 60.0;

eng::Scene* field(int sprites, int walkEvery) {
    eng::Scene* scene = eng::Scene::create();
    eng::Node* level = eng::Node::create();
    scene->addChild(level);
    for (int i = 0; i < sprites; ++i) {
        eng::Sprite* sprite = eng::Sprite::create();
        const eng::Vec2 home(static_cast<float>(i % 96) * 10, static_cast<float>(i / 96) * 10);
        sprite->setPosition(home);
        level->addChild(sprite);
        if (i % walkEvery == 0) {
            sprite->runAction(eng::RepeatForever::create(
                eng::Sequence::create({eng::MoveTo::create(2.0f, home + eng::Vec2(40, 0)),
                                       eng::MoveTo::create(2.0f, home)})));
        }
    }
    return scene;
}

// range(0): sprites; range(1): every how many of them walks.
void BM_FieldBuiltAndLeft(benchmark::State& state) {
    eng::Director::resetInstance();
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(eng::Scene::create());
    for (auto _ : state) {
        director.replaceScene(
            field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
        director.mainLoop(kFrame);
        director.replaceScene(eng::Scene::create());
        director.mainLoop(kFrame);
    }
    eng::Director::resetInstance();
}
BENCHMARK(BM_FieldBuiltAndLeft)->Args({4000, 1})->Args({4000, 4})->Unit(benchmark::kMillisecond);

// The leaving alone: the frame that replaces the field.
void BM_FieldLeft(benchmark::State& state) {
    eng::Director::resetInstance();
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(eng::Scene::create());
    for (auto _ : state) {
        state.PauseTiming();
        director.replaceScene(
            field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1))));
        director.mainLoop(kFrame);
        director.replaceScene(eng::Scene::create());
        state.ResumeTiming();
        director.mainLoop(kFrame);
    }
    eng::Director::resetInstance();
}
BENCHMARK(BM_FieldLeft)->Args({4000, 1})->Args({4000, 4})->Unit(benchmark::kMillisecond);

} // namespace

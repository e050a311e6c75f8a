// The play scene's frame step while the claw goes out over the busiest level: the rope, the
// claw's 30 test points tested against every live target, nothing drawn. Also the claw's
// points put into world coordinates alone, once as a step does, to see their share of it.
#include "BusiestLevel.h"
#include "app/GameApp.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Random.h"
#include "engine/RecordingAudio.h"
#include "gameplay/GameScene.h"
#include "gameplay/Hook.h"
#include "levels/LevelGame.h"
#include "levels/LevelLayouts.h"
#include "targets/BaseTarget.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

constexpr float kDt = 1.0f / 60.0f;

class PlayFixture {
public:
    PlayFixture() {
        eng::Director::resetInstance();
        eng::FileUtils::getInstance().setSearchRoot(NR_BENCH_ASSETS_DIR);
        eng::FileUtils::getInstance().setWritablePath(
            (std::filesystem::temp_directory_path() / "nr-bench").string());
        eng::AudioEngine::setInstance(std::make_unique<eng::RecordingAudio>());
        eng::Random::seed(1);
        mApp.applicationDidFinishLaunching();
        GameScene::mIndexLevelGame = busiestLevel();
        GameScene::clearInstance();
        eng::Director::getInstance().replaceScene(GameScene::createScene());
        eng::Director::getInstance().mainLoop(kDt);
    }
    ~PlayFixture() {
        GameScene::clearInstance();
        eng::Director::resetInstance();
    }
    GameScene& scene() { return *GameScene::running(); }
    // The claw back at rest and sent out again, aimed between the targets as far as that
    // goes; a catch simply ends the run early.
    void launch() {
        scene().getRope()->setScaleY(GameScene::kScaleRopeRest);
        scene().getRope()->setRotation(3);
        scene().getHook()->setRotation(3);
        eng::Director::getInstance().queueTouch(eng::TouchPhase::Began, {480, 300});
        eng::Director::getInstance().queueTouch(eng::TouchPhase::Ended, {480, 300});
        eng::Director::getInstance().mainLoop(kDt);
    }

private:
    GameApp mApp;
};

void BM_PlayStepClawGoingOut(benchmark::State& state) {
    auto fixture = std::make_unique<PlayFixture>();
    fixture->launch();
    for (auto _ : state) {
        GameScene& scene = fixture->scene();
        if (!scene.isMoveRope() || scene.isMoveBackRope()) {
            state.PauseTiming();
            // Start over on a fresh level so the field stays full.
            fixture.reset();
            fixture = std::make_unique<PlayFixture>();
            fixture->launch();
            state.ResumeTiming();
        }
        fixture->scene().update(kDt);
    }
    state.counters["targets"] =
        static_cast<double>(GameScene::running()->getArrTargetLive().size());
}
BENCHMARK(BM_PlayStepClawGoingOut)->Unit(benchmark::kMicrosecond);

void BM_ClawPointsOfOneStep(benchmark::State& state) {
    PlayFixture fixture;
    const Hook& hook = *fixture.scene().getHook();
    for (auto _ : state) {
        benchmark::DoNotOptimize(hook.getWorldPoints());
    }
}
BENCHMARK(BM_ClawPointsOfOneStep)->Unit(benchmark::kMicrosecond);

} // namespace

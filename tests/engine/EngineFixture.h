// A fresh director (no scenes, timers, actions or listeners) for every test, a running
// scene to put nodes in, and a frame stepper at the game's fixed 1/60 s.
#pragma once

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"

#include <gtest/gtest.h>

class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        eng::Director::resetInstance();
        mScene = eng::Scene::create();
        director().runWithScene(mScene);
    }
    void TearDown() override { eng::Director::resetInstance(); }

    static eng::Director& director() { return eng::Director::getInstance(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            director().mainLoop(kFrame);
        }
    }

    eng::Scene* mScene = nullptr;
};

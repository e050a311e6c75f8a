#include "app/GameApp.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/SpriteFrameCache.h"
#include "gameplay/GameScene.h"
#include "ui/DesktopControls.h"
#include "ui/MenuScene.h"

#include <array>

namespace {
constexpr std::array kSoundEffects = {
    "sound/cut-scene.wav", "sound/dig.wav",           "sound/explosive.wav", "sound/high-value.wav",
    "sound/low-value.wav", "sound/normal-value.wav",  "sound/pull-org.wav",  "sound/score1.wav",
    "sound/score2.wav",    "sound/last-10s-sound.wav"};
} // namespace

GameApp::~GameApp() {
    GameScene::clearInstance();
}

void GameApp::initGLContextAttrs() {
    eng::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApp::applicationDidFinishLaunching() {
    eng::Director& director = eng::Director::getInstance();
    if (!director.getOpenGLView()) {
        director.setOpenGLView(eng::GLView::createWithRect("MyGame", {0, 0, 960, 640}, 1.0f));
    }
    director.getOpenGLView()->setDesignResolutionSize(960, 640, eng::ResolutionPolicy::ExactFit);
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("MainGame.plist");
    for (const char* effect : kSoundEffects) {
        eng::AudioEngine::getInstance().preloadEffect(effect);
    }
    director.setAnimationInterval(1.0 / 60.0);
    installDesktopControls();
    director.runWithScene(MenuScene::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
}

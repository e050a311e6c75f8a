/*
 * Takes the game from launch to its first menu, and stops and restarts the frame loop as the app
 * leaves and returns. The launch steps build on each other: view, design size, asset package,
 * sheet and sounds, then the menu.
 */
#include "app/GameApp.h"

#include "app/AssetList.h"
#include "app/AssetNames.h"
#include "app/DemoMode.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/SpriteFrameCache.h"
#include "gameplay/GameScene.h"
#include "platform/DownloadLinkImageGame.h"
#include "ui/DesktopControls.h"
#include "ui/MenuScene.h"
#include "ui/SoundSwitch.h"

eng::WindowLook GameApp::windowLook() {
    return {
        .title = "Nugget Rush", .iconFile = asset::icon::kWindow, .barColor = {41, 50, 33, 255}};
}

GameApp::~GameApp() {
    GameScene::clearInstance();
    DownloadLinkImageGame::destroyInstance();
}

void GameApp::initGLContextAttrs() {
    eng::GLView::setGLContextAttrs({8, 8, 8, 8, 24, 8});
}

bool GameApp::applicationDidFinishLaunching() {
    // What saves cut short by a kill left behind; nothing of this run is being written yet.
    eng::FileUtils::removeStaleTemporaries(eng::FileUtils::getInstance().getWritablePath());
    eng::Director& director = eng::Director::getInstance();
    // A view the host has already set is kept; otherwise one of the design size is made.
    if (!director.getOpenGLView()) {
        director.setOpenGLView(eng::GLView::createWithRect("MyGame", {0, 0, 960, 640}, 1.0f));
    }
    eng::GLView& view = *director.getOpenGLView();
    view.setDesignResolutionSize(960, 640, eng::ResolutionPolicy::ExactFit);
    // The choice compares the drawable with the design size, so that is set first, and the sheet
    // is loaded only once the package is known.
    eng::useAssetPackage(mForcedPackage.value_or(
        eng::packageForDrawable(view.getDrawableSize(), view.getDesignResolutionSize())));
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(asset::sheet::kPlist);
    for (const std::string& effect : soundEffects()) {
        eng::AudioEngine::getInstance().preloadEffect(effect);
    }
    applyStoredSound();
    // DemoMode counts its idle wait in frames: 30 * 60 = 1800 of them make half a minute only at
    // this rate.
    director.setAnimationInterval(1.0 / 60.0);
    installDesktopControls();
    // Set before the first menu runs.
    MenuScene::setAloneStep(DemoMode::offerDemo);
    director.runWithScene(MenuScene::scene());
    return true;
}

void GameApp::applicationDidEnterBackground() {
    eng::Director::getInstance().stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
    eng::Director::getInstance().startAnimation();
}

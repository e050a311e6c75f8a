#include "app/DemoMode.h"

#include "app/AssetNames.h"
#include "autoplay/Autoplayer.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/MessageBridge.h"
#include "engine/Random.h"
#include "gameplay/GameScene.h"
#include "ui/MenuScene.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

constexpr int kDemoLevels = 10;
// The demo leaves its level before the level would end (and store what it ends with).
constexpr int kSecondsLeftAtTheEnd = 1;
constexpr const char* kBannerText = "Demo, tap to play";
// A dim band along the bottom edge, under the field's lowest targets' usual rows.
constexpr float kBandHeight = 56;
constexpr eng::Color4B kBandColor = {20, 14, 8, 150};
constexpr eng::Vec2 kBannerPosition = {480, kBandHeight / 2};
constexpr eng::Color3B kBannerRim = {41, 50, 33};
constexpr int kBannerZOrder = 2000;
// The banner marks the demo's scene.
constexpr int kTagBanner = 7304;
// Over the targets, which draw above the play layer's order.
constexpr float kBannerGlobalZOrder = 80;

// What the menu held before the demo, given back after it.
struct MenuValues {
    int level = 1;
    int money = 0;
    int dynamite = 0;
};

// Held by the before-frame callback, so it lasts as long as the demo plays (or the Director).
struct Demo {
    Demo() { eng::MessageBridge::setHeld(true); }
    ~Demo() { eng::MessageBridge::setHeld(false); }
    Demo(const Demo&) = delete;
    Demo& operator=(const Demo&) = delete;

    Autoplayer player;
    MenuValues before;
    std::function<eng::Scene*()> makeMenu;
};

eng::Node* banner() {
    eng::LayerColor* band = eng::LayerColor::create(kBandColor, 960, kBandHeight);
    eng::Label* label = eng::Label::createWithTTF(kBannerText, asset::font::kUi, 32);
    label->setOutline(2, kBannerRim);
    label->setPosition(kBannerPosition);
    label->runAction(eng::RepeatForever::create(
        eng::Sequence::create({eng::FadeTo::create(0.8f, 140), eng::FadeTo::create(0.8f, 255)})));
    band->addChild(label);
    band->setGlobalZOrder(kBannerGlobalZOrder);
    label->setGlobalZOrder(kBannerGlobalZOrder);
    return band;
}

void finish(Demo& demo) {
    eng::Director& director = eng::Director::getInstance();
    GameScene::clearInstance();
    GameScene::mIndexLevelGame = demo.before.level;
    GameScene::mScoreGame = demo.before.money;
    GameScene::mCountBombGame = demo.before.dynamite;
    director.replaceScene(demo.makeMenu());
    // Ends the demo: the Director runs a copy of the callback, which holds the demo until
    // this frame's call returns.
    director.setBeforeFrame(nullptr);
}

// Once per frame, before the frame's input is dispatched: what is queued then came from the
// player.
void playDemo(Demo& demo) {
    eng::Director& director = eng::Director::getInstance();
    if (director.hasQueuedInput()) {
        director.discardQueuedInput();
        finish(demo);
        return;
    }
    const GameScene* play = GameScene::running();
    if (play && play->getTimeGame() <= kSecondsLeftAtTheEnd) {
        finish(demo);
        return;
    }
    demo.player.step();
}

} // namespace

void DemoMode::offerDemo(const MenuScene& menu) {
    if (canStartDemo(menu.getShownFrame())) {
        startDemo([] { return MenuScene::scene(MenuScene::Arrival::FromDemo); });
    }
}

bool DemoMode::canStartDemo(std::uint64_t menuFrame) {
    const eng::Director& director = eng::Director::getInstance();
    const std::uint64_t now = director.getTotalFrames();
    const std::uint64_t quietSince = std::max(menuFrame, director.getLastInputFrame());
    return !director.hasBeforeFrame() && !director.isInTransition() &&
           now >= quietSince + kIdleFrames;
}

void DemoMode::startDemo(std::function<eng::Scene*()> makeMenu) {
    auto demo = std::make_shared<Demo>();
    demo->before = {GameScene::mIndexLevelGame, GameScene::mScoreGame, GameScene::mCountBombGame};
    demo->makeMenu = std::move(makeMenu);
    const int level = 1 + eng::Random::next() % kDemoLevels;
    eng::Scene* scene = GameScene::createDemoScene(level);
    scene->addChild(banner(), kBannerZOrder, kTagBanner);
    eng::Director& director = eng::Director::getInstance();
    director.replaceScene(scene);
    director.setBeforeFrame([demo] { playDemo(*demo); });
}

bool DemoMode::isDemoRunning() {
    const eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    return scene && scene->getChildByTag(kTagBanner);
}

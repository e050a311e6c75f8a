/*
 * Builds a scene around one layer that shows a background picture and the version text; create()
 * runs initScene() before it hands the layer out.
 */
#include "app/TitleScreen.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

namespace {
constexpr const char* kVersion = "version 0.1";
} // namespace

TitleScreen* TitleScreen::create() {
    TitleScreen* screen = eng::makeAutoreleased<TitleScreen>();
    screen->initScene();
    return screen;
}

eng::Scene* TitleScreen::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

bool TitleScreen::initScene() {
    eng::Sprite* background = eng::Sprite::create("Image/menu-scene-background.jpg");
    background->setPosition(480, 320);
    addChild(background, -1);

    eng::Label* version = eng::Label::createWithTTF(kVersion, "fonts/HoboStd.ttf", 20);
    // Anchored at the lower right corner, so a longer text grows leftwards, away from the edge.
    version->setAnchorPoint({1, 0});
    version->setPosition(950, 8);
    version->setTextColor({41, 50, 33, 255});
    addChild(version);
    return true;
}

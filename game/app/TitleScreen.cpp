#include "app/TitleScreen.h"

#include "engine/Label.h"
#include "engine/Sprite.h"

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

    eng::Label* title = eng::Label::createWithTTF("Nugget Rush", "fonts/HoboStd.ttf", 64);
    title->setPosition(480, 360);
    title->setTextColor({41, 50, 33, 255});
    addChild(title);
    return true;
}

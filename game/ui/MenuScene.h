// MenuScene: the main menu, first screen after launch and where every finished or left game
// returns: start (a new game, or the offer to resume a saved one), settings and rate. The
// Back key opens the exit dialog. Building it starts the promotion download and asks for
// advertisements.
#pragma once

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

class MenuScene : public eng::Layer {
public:
    static eng::Scene* scene();
    static MenuScene* create();
    const char* typeName() const override { return "MenuScene"; }

    void initScene();
    void onEnter() override;
    void onExit() override;

    void loadShowAdBanner(float dt);
    void callbackStartGame();
    void callbackSettingGame();
    void callbackRateGame();

private:
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    eng::RefPtr<eng::EventListenerKeyboard> mKeyListener;
};

// MenuScene: the main menu, first screen after launch and where every finished or left game
// returns: start (a new game, or the offer to resume a saved one), settings and rate. The
// Back key opens the exit dialog. Building it starts the promotion download and asks for
// advertisements. Arriving from Save Game, it says "Game saved" for about two seconds. Left
// alone for half a minute, it gives way to the demo.
#pragma once

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>

class MButton;

class MenuScene : public eng::Layer {
public:
    // How the player came to the menu. Back from the demo, the menu asks the host for no
    // advertisement, as it already has.
    enum class Arrival { Plain, GameSaved, FromDemo };
    // How long the "Game saved" notice stays, fading out over its last half second.
    static constexpr float kSavedNoticeSeconds = 2.5f;

    static eng::Scene* scene(Arrival arrival = Arrival::Plain);
    static MenuScene* create(Arrival arrival = Arrival::Plain);
    const char* typeName() const override { return "MenuScene"; }

    void initScene();
    void onEnter() override;
    void onExit() override;
    // Starts the demo once the menu has waited long enough on its own (DemoMode).
    void update(float dt) override;

    void loadShowAdBanner(float dt);
    void callbackStartGame();
    void callbackSettingGame();
    void callbackRateGame();
    // The start button, where the keyboard's focus lands first.
    MButton* getButtonStart() const { return mButtonStart; }

private:
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    void showSavedNotice();

    bool isShowingAlone();

    eng::RefPtr<eng::EventListenerKeyboard> mKeyListener;
    MButton* mButtonStart = nullptr;
    // The frame the menu came on screen.
    std::uint64_t mShownFrame = 0;
};

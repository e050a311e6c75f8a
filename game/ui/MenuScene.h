// MenuScene: the main menu, first screen after launch and where every finished or left game
// returns: start (a new game, or the offer to resume a saved one), settings and rate. The
// Back key opens the exit dialog. Building it starts the promotion download and asks for
// advertisements. Arriving from Save Game, it says "Game saved" for about two seconds. Each
// frame it shows on its own it runs the step the app gave it (the app's is the demo's: left
// alone for half a minute, the menu gives way to it).
#pragma once

#include "engine/EventListener.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>

class MButton;

class MenuScene : public eng::Layer {
public:
    // How the player came to the menu. Back from the demo, the menu asks the host for no
    // advertisement, as it already has.
    enum class Arrival { Plain, GameSaved, FromDemo };
    // How long the "Game saved" notice stays, fading out over its last half second.
    static constexpr float kSavedNoticeSeconds = 2.5f;

    // What the menu runs once a frame while it shows on its own (not under a dialog, a
    // host's panel or the controls list), given the menu. Set once, before the first menu:
    // the app gives the demo's (DemoMode::offerDemo); none runs until one is set.
    using AloneStep = std::function<void(const MenuScene& menu)>;
    static void setAloneStep(AloneStep step);

    static eng::Scene* scene(Arrival arrival = Arrival::Plain);
    static MenuScene* create(Arrival arrival = Arrival::Plain);
    const char* typeName() const override { return "MenuScene"; }

    void initScene();
    void onEnter() override;
    void onExit() override;
    // Runs the alone step when the menu shows on its own.
    void update(float dt) override;
    // The frame (Director::getTotalFrames) the menu came on screen.
    std::uint64_t getShownFrame() const { return mShownFrame; }

    void loadShowAdBanner(float dt);
    void callbackStartGame();
    void callbackSettingGame();
    void callbackRateGame();
    // The start button, where the keyboard's focus lands first.
    MButton* getButtonStart() const { return mButtonStart; }

private:
    void onKeyReleased(eng::KeyCode key, eng::Event* event);
    void showSavedNotice();

    bool isShowingAlone() const;

    eng::RefPtr<eng::EventListenerKeyboard> mKeyListener;
    MButton* mButtonStart = nullptr;
    std::uint64_t mShownFrame = 0;
};

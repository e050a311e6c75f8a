// GameApp: the application object. The host creates it once and notifies it when the app
// has launched (it sets up the design area, picks the asset package for the drawable's size
// unless one was forced, loads the sprite sheet and the sounds, applies the stored sound
// switch, installs the desktop controls, gives the menu the demo as its step on its own
// (MenuScene::setAloneStep) and runs the first screen), goes
// to the background and comes back (the frame loop stops and restarts). The host installs
// its audio player and reads the stored settings before the launch. windowLook() is what a
// desktop window shows around the game: its name in the title bar, its icon, and bars in
// the captions' dark colour when the picture keeps its proportions.
#pragma once

#include "engine/Application.h"
#include "engine/PackageChoice.h"
#include "engine/WindowLook.h"

#include <optional>

class GameApp : public eng::Application {
public:
    static eng::WindowLook windowLook();

    // Lets go of the play layer and the promotion while the engine still runs.
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Draws with `package` whatever the drawable's size; call before the launch.
    void forcePackage(const eng::AssetPackage& package) { mForcedPackage = package; }

private:
    std::optional<eng::AssetPackage> mForcedPackage;
};

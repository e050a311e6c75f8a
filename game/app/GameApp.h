// GameApp: the application object. The host creates it once and notifies it when the app
// has launched (it sets up the design area, loads the sprite sheet and the sounds, applies
// the stored sound switch, installs the desktop controls and runs the first screen), goes
// to the background and comes back (the frame loop stops and restarts). The host installs
// its audio player and reads the stored settings before the launch.
#pragma once

#include "engine/Application.h"

class GameApp : public eng::Application {
public:
    // Lets go of the play layer while the engine still runs.
    ~GameApp() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// GameApp: the application object. The host creates it once and notifies it when the app
// has launched (it sets up the design area, loads the sprite sheet and the sounds, installs
// the desktop controls and runs the first screen), goes to the background and comes back
// (the frame loop stops and restarts).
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

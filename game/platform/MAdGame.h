// MAdGame: asks the application's platform side to load, show and hide advertisements.
// Each operation sends one message over the bridge with no parameters. A scene-graph node
// that holds itself for the whole run, made on first use.
#pragma once

#include "engine/Node.h"

class MAdGame : public eng::Node {
public:
    static MAdGame* getInstance();
    const char* typeName() const override { return "MAdGame"; }

    void loadAdBanner();
    void loadAdBannerNow();
    void loadAdFullScreen();
    // Sends "loadAdBanner": the platform side shows the banner once it has loaded.
    void showAdBanner();
    void showAdFullScreen();
    void hideAdBanner();

private:
    static MAdGame* mInstance;
};

// MAdGame: asks the application's platform side to load, show and hide advertisements.
// Each operation sends one message over the bridge with no parameters. A plain object
// without state: getInstance() hands out the one there is, which needs no making, reset or
// owner of its own.
#pragma once

class MAdGame {
public:
    static MAdGame* getInstance();

    void loadAdBanner();
    void loadAdBannerNow();
    void loadAdFullScreen();
    // Sends "loadAdBanner": the platform side shows the banner once it has loaded.
    void showAdBanner();
    void showAdFullScreen();
    void hideAdBanner();
};

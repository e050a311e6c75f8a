/*
 * Turns each advertisement request into one bridge call. The methods return nothing, so a caller
 * cannot tell from here whether an advertisement was loaded or shown.
 */
#include "platform/MAdGame.h"

#include "engine/MessageBridge.h"

MAdGame* MAdGame::getInstance() {
    // Built on the first call, and once only.
    static MAdGame instance;
    return &instance;
}

void MAdGame::loadAdBanner() {
    eng::MessageBridge::send("loadAdBanner", {});
}

void MAdGame::loadAdBannerNow() {
    eng::MessageBridge::send("loadAdBannerNow", {});
}

void MAdGame::loadAdFullScreen() {
    eng::MessageBridge::send("loadAdFullScreen", {});
}

void MAdGame::showAdBanner() {
    eng::MessageBridge::send("loadAdBanner", {});
}

void MAdGame::showAdFullScreen() {
    eng::MessageBridge::send("showAdFullScreen", {});
}

void MAdGame::hideAdBanner() {
    eng::MessageBridge::send("hideAdBanner", {});
}

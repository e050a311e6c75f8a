#include "platform/MAdGame.h"

#include "engine/MessageBridge.h"

MAdGame* MAdGame::mInstance = nullptr;

MAdGame* MAdGame::getInstance() {
    if (!mInstance) {
        // Kept for the whole run: the one reference the pool would give up is taken here.
        mInstance = eng::makeAutoreleased<MAdGame>();
        mInstance->retain();
    }
    return mInstance;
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

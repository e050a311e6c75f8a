/*
 * Turns automatic play on and off by setting or clearing the Director's before-frame callback.
 */
#include "autoplay/AutoplayHook.h"

#include "autoplay/Autoplayer.h"
#include "engine/Director.h"

#include <memory>

void startAutoplay() {
    // The callback's copy of this pointer keeps the player alive after the function returns.
    auto player = std::make_shared<Autoplayer>();
    eng::Director::getInstance().setBeforeFrame([player] { player->step(); });
}

void stopAutoplay() {
    eng::Director::getInstance().setBeforeFrame(nullptr);
}

std::string switchAutoplay(const std::string& word) {
    if (word == "on") {
        startAutoplay();
        return {};
    }
    if (word == "off") {
        stopAutoplay();
        return {};
    }
    return "'autoplay' needs 'on' or 'off', not '" + word + "'";
}

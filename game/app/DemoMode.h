// DemoMode: the game playing a level by itself after the main menu has sat half a minute
// without input. The app gives the menu offerDemo as the step it runs each frame it shows on
// its own (MenuScene::setAloneStep), which starts the demo when canStartDemo; a level from
// the first ten plays with the autoplayer under a "Demo, tap to play" banner, and any tap,
// click, key or pad button returns to the menu at once (the input goes no further). So does
// the level's last second, before the level would end. The demo lasts as long as its scene
// and the Director's before-frame callback that plays it.
//
// A demo leaves no trace: it never writes the saved game, the settings or the best scores
// board (the demo's play scene reads and writes neither, and the level never reaches its end),
// sends no message to the host (the bridge is held) and starts no download; the money, level
// and dynamite the menu had come back when it ends. The driver's `state` reports it.
//
// The demo plays through the Director's before-frame callback, so it never starts while
// something else plays through it (the window's --autoplay, the driver's `autoplay on`).
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>

class MenuScene;

namespace eng {
class Scene;
}

class DemoMode {
public:
    // Half a minute of the menu without input.
    static constexpr std::uint64_t kIdleFrames = 30 * 60;

    // The menu's step while it shows on its own: starts the demo, returning to a new menu,
    // once the menu has waited long enough.
    static void offerDemo(const MenuScene& menu);
    // Whether the menu, showing since `menuFrame`, has waited long enough with nothing else
    // playing.
    static bool canStartDemo(std::uint64_t menuFrame);
    // Replaces the menu with the demo's level (1 to 10, from the game's random draws);
    // `makeMenu` makes the menu the demo returns to.
    static void startDemo(std::function<eng::Scene*()> makeMenu);
    // Whether the running scene is the demo's.
    static bool isDemoRunning();
};

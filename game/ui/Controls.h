// Controls: what each key and gamepad button does in the game, in one table (Controls.cpp,
// one line per key). The engine reports keys and buttons by what they are (eng::KeyCode);
// the screens ask here what one means: DesktopControls (the help screen, a host's panel),
// FocusRing (the focus moves and the press), the Back step of MenuScene, ShopScene and
// GameScene, and GameScene's play keys. The Monkey and the Autoplayer press Back by the key
// this gives. The README's Controls section lists the same table for the players.
#pragma once

#include "engine/KeyCode.h"

#include <optional>
#include <span>

enum class Control {
    Back,          // pause in the mine; else close the open dialog, or the screen's Back step
    Help,          // show the controls list
    FocusNext,     // move the focus ring on, in reading order
    FocusPrevious, // move it back
    Press,         // press the focused target, as a tap on it does
    DropClaw,      // as a tap on the field
    Dynamite,      // as a tap on a stick of dynamite
    Pause,         // as the pause button
};

// Where a control applies. A key may mean one control where the screen has focus targets
// and another in the mine (Down moves the focus on, and drops the claw), never two in the
// same place; the every-screen controls count in both places.
enum class ControlPlace {
    EveryScreen,
    FocusTargets, // a menu, a dialog or the shop: FocusRing
    Mine,         // the play field with no dialog open: GameScene
};

ControlPlace placeOf(Control control);

struct ControlKey {
    Control control;
    eng::KeyCode key;
};

// Every key and gamepad button the game answers to, with what it means.
std::span<const ControlKey> controlKeys();

// Whether `key` stands for `control`.
bool means(eng::KeyCode key, Control control);
// The control of `place` itself (not an every-screen one) that `key` stands for, if any.
std::optional<Control> controlIn(ControlPlace place, eng::KeyCode key);
// Whether `key` means anything anywhere in the game.
bool isControlKey(eng::KeyCode key);
// The keyboard key a person presses for `control`: the first one listed for it.
eng::KeyCode keyboardKeyFor(Control control);

// GamepadButtons: the gamepad buttons the game answers to and the key each one stands for.
// The desktop host turns its controller's buttons into these, and the automation driver's
// `pad` command does the same, so a gamepad and its stand-in always send the same keys.
#pragma once

#include "engine/EventListener.h"

#include <optional>
#include <string_view>

namespace eng {

enum class PadButton { A, B, X, Start, Up, Down, Left, Right };

// A is PadA (launch, or press the focused button), B the Back key, X the dynamite key (D),
// Start the pause key (P), and the d-pad the arrow keys.
KeyCode keyForPadButton(PadButton button);

// "a", "b", "x", "start", "up", "down", "left", "right"; anything else has none.
std::optional<PadButton> padButtonNamed(std::string_view name);

} // namespace eng

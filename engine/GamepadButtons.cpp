/*
 * Maps button names to pad buttons and pad buttons to keys; chained, "x" gives PadButton::X and
 * then KeyCode::D.
 */
#include "engine/GamepadButtons.h"

#include <array>
#include <utility>

namespace eng {

KeyCode keyForPadButton(PadButton button) {
    switch (button) {
    case PadButton::A:
        return KeyCode::PadA;
    case PadButton::B:
        return KeyCode::Back;
    case PadButton::X:
        return KeyCode::D;
    case PadButton::Start:
        return KeyCode::P;
    case PadButton::Up:
        return KeyCode::Up;
    case PadButton::Down:
        return KeyCode::Down;
    case PadButton::Left:
        return KeyCode::Left;
    case PadButton::Right:
        return KeyCode::Right;
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new button lacks a key.
    return KeyCode::Other;
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    constexpr std::array<std::pair<std::string_view, PadButton>, 8> kNames = {{
        {"a", PadButton::A},
        {"b", PadButton::B},
        {"x", PadButton::X},
        {"start", PadButton::Start},
        {"up", PadButton::Up},
        {"down", PadButton::Down},
        {"left", PadButton::Left},
        {"right", PadButton::Right},
    }};
    for (const auto& [known, button] : kNames) {
        // The match is exact and case-sensitive: "A" or an empty name finds nothing.
        if (known == name) {
            return button;
        }
    }
    return std::nullopt;
}

} // namespace eng

/*
 * Answers what a key means by scanning one constant table of control and key pairs. A key may have
 * several rows, so means and isControlKey ask whether some row matches, while controlIn uses
 * placeOf to pick the row that fits the place asked about. keyboardKeyFor goes the other way and
 * takes a control's first row, so the order of rows matters. Nothing here keeps state.
 */
#include "ui/Controls.h"

#include <algorithm>
#include <cassert>
#include <iterator>

namespace {

using eng::KeyCode;

// Each control's keyboard keys first, then its gamepad buttons. The left stick arrives as
// the d-pad.
constexpr ControlKey kControlKeys[] = {
    {Control::Back, KeyCode::Escape},
    {Control::Back, KeyCode::Backspace},
    {Control::Back, KeyCode::Back},
    {Control::Back, KeyCode::PadB},
    {Control::Help, KeyCode::F1},
    {Control::FocusNext, KeyCode::Tab},
    {Control::FocusNext, KeyCode::Right},
    {Control::FocusNext, KeyCode::Down},
    {Control::FocusNext, KeyCode::PadRight},
    {Control::FocusNext, KeyCode::PadDown},
    {Control::FocusPrevious, KeyCode::Left},
    {Control::FocusPrevious, KeyCode::Up},
    {Control::FocusPrevious, KeyCode::PadLeft},
    {Control::FocusPrevious, KeyCode::PadUp},
    {Control::Press, KeyCode::Enter},
    {Control::Press, KeyCode::PadA},
    {Control::DropClaw, KeyCode::Space},
    {Control::DropClaw, KeyCode::Down},
    {Control::DropClaw, KeyCode::PadA},
    {Control::DropClaw, KeyCode::PadDown},
    {Control::Dynamite, KeyCode::Up},
    {Control::Dynamite, KeyCode::D},
    {Control::Dynamite, KeyCode::PadX},
    {Control::Dynamite, KeyCode::PadUp},
    {Control::Pause, KeyCode::P},
    {Control::Pause, KeyCode::PadStart},
};

} // namespace

// The switch has no default, so compilers that warn about unhandled enumerators can point at a
// control added without a case.
ControlPlace placeOf(Control control) {
    switch (control) {
    case Control::Back:
    case Control::Help:
        return ControlPlace::EveryScreen;
    case Control::FocusNext:
    case Control::FocusPrevious:
    case Control::Press:
        return ControlPlace::FocusTargets;
    case Control::DropClaw:
    case Control::Dynamite:
    case Control::Pause:
        return ControlPlace::Mine;
    }
    assert(false && "placeOf: give the new control its place");
    return ControlPlace::EveryScreen;
}

std::span<const ControlKey> controlKeys() {
    return kControlKeys;
}

bool means(eng::KeyCode key, Control control) {
    return std::any_of(
        std::begin(kControlKeys), std::end(kControlKeys),
        [&](const ControlKey& entry) { return entry.key == key && entry.control == control; });
}

// Down has rows for FocusNext and DropClaw: asked for Mine, the scan passes over the first and
// returns DropClaw. Escape gives nullopt for Mine and for FocusTargets, since Back belongs to
// EveryScreen.
std::optional<Control> controlIn(ControlPlace place, eng::KeyCode key) {
    for (const ControlKey& entry : kControlKeys) {
        if (entry.key == key && placeOf(entry.control) == place) {
            return entry.control;
        }
    }
    return std::nullopt;
}

bool isControlKey(eng::KeyCode key) {
    return std::any_of(std::begin(kControlKeys), std::end(kControlKeys),
                       [&](const ControlKey& entry) { return entry.key == key; });
}

// DropClaw gives Space, because that row precedes Down and the gamepad rows. A control needs at
// least one row, or there is no entry to read a key from.
eng::KeyCode keyboardKeyFor(Control control) {
    const auto* found =
        std::find_if(std::begin(kControlKeys), std::end(kControlKeys),
                     [&](const ControlKey& entry) { return entry.control == control; });
    assert(found != std::end(kControlKeys) && "keyboardKeyFor: list a key for the control");
    return found->key;
}

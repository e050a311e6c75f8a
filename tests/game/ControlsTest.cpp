// The table of the game's controls: a key means one thing wherever it is pressed, and each
// control can be reached from the keyboard and, but for the help screen, from a gamepad.
#include "ui/Controls.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

bool isPadButton(eng::KeyCode key) {
    return key >= eng::KeyCode::PadA;
}

const Control kEveryControl[] = {
    Control::Back,  Control::Help,     Control::FocusNext, Control::FocusPrevious,
    Control::Press, Control::DropClaw, Control::Dynamite,  Control::Pause,
};

// The every-screen controls apply where there are focus targets and in the mine alike, so a
// key of one of them must mean nothing else in either place: the screens would each take it
// for what they look up first.
TEST(ControlsTest, NoKeyMeansTwoControlsInOnePlace) {
    for (const ControlPlace place : {ControlPlace::FocusTargets, ControlPlace::Mine}) {
        std::map<eng::KeyCode, std::vector<Control>> meanings;
        for (const ControlKey& entry : controlKeys()) {
            const ControlPlace where = placeOf(entry.control);
            if (where == place || where == ControlPlace::EveryScreen) {
                meanings[entry.key].push_back(entry.control);
            }
        }
        for (const auto& [key, controls] : meanings) {
            EXPECT_EQ(controls.size(), 1u)
                << "key " << static_cast<int>(key) << " in place " << static_cast<int>(place);
        }
    }
}

TEST(ControlsTest, EveryControlHasAKeyFirstAndAPadButtonButHelp) {
    for (const Control control : kEveryControl) {
        bool hasPadButton = false;
        for (const ControlKey& entry : controlKeys()) {
            hasPadButton = hasPadButton || (entry.control == control && isPadButton(entry.key));
        }
        EXPECT_FALSE(isPadButton(keyboardKeyFor(control))) << static_cast<int>(control);
        EXPECT_TRUE(means(keyboardKeyFor(control), control)) << static_cast<int>(control);
        EXPECT_EQ(hasPadButton, control != Control::Help) << static_cast<int>(control);
    }
}

} // namespace

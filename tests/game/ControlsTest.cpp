// The table of the game's controls: a key means one thing wherever it is pressed, each
// control can be reached from the keyboard and, but for the help screen, from a gamepad, and
// the controls list a player reads (F1) names the same keys.
#include "ui/Controls.h"

#include "ui/HelpScreen.h"

#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <set>
#include <string>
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

// The keys each key cap of the controls list stands for, before and after its "Gamepad"
// heading. The window's own keys (full screen, proportions, screenshot) are the desktop
// host's, not the game's: they stand for no key of the table.
using eng::KeyCode;
const std::map<std::string, std::vector<KeyCode>> kKeyboardCaps = {
    {"Space", {KeyCode::Space}},
    {"Down", {KeyCode::Down}},
    {"Up", {KeyCode::Up}},
    {"D", {KeyCode::D}},
    {"P", {KeyCode::P}},
    {"Escape", {KeyCode::Escape}},
    {"Backspace", {KeyCode::Backspace}},
    {"Tab", {KeyCode::Tab}},
    {"arrows", {KeyCode::Left, KeyCode::Right, KeyCode::Up, KeyCode::Down}},
    {"Enter", {KeyCode::Enter}},
    {"F10", {}},
    {"F11", {}},
    {"F12", {}},
    {"Alt", {}},
};
const std::vector<KeyCode> kPadDirections = {KeyCode::PadUp, KeyCode::PadDown, KeyCode::PadLeft,
                                             KeyCode::PadRight};
const std::map<std::string, std::vector<KeyCode>> kPadCaps = {
    {"A", {KeyCode::PadA}},
    {"B", {KeyCode::PadB}},
    {"X", {KeyCode::PadX}},
    {"Start", {KeyCode::PadStart}},
    {"d-pad", kPadDirections},
    {"left stick", kPadDirections}, // the host reports the stick as the d-pad
};

// Every key the list's caps name, and the caps it does not know.
struct ListedKeys {
    std::set<KeyCode> keys;
    std::vector<std::string> unknownCaps;
};

ListedKeys keysOfTheControlsList() {
    ListedKeys listed;
    const std::map<std::string, std::vector<KeyCode>>* caps = &kKeyboardCaps;
    const std::regex cap(R"(\[([^\]]+)\])");
    for (const HelpScreen::Row& row : HelpScreen::rows()) {
        if (!*row.what) {
            caps = std::string(row.keys) == "Gamepad" ? &kPadCaps : &kKeyboardCaps;
            continue;
        }
        const std::string keys = row.keys;
        for (std::sregex_iterator it(keys.begin(), keys.end(), cap), end; it != end; ++it) {
            const auto found = caps->find((*it)[1].str());
            if (found == caps->end()) {
                listed.unknownCaps.push_back((*it)[1].str());
                continue;
            }
            listed.keys.insert(found->second.begin(), found->second.end());
        }
    }
    return listed;
}

// A key added to the table, or taken out of it, without the list following would tell the
// player a wrong key. The platform's back gesture is no key to press, and F1 is the list's
// own key.
TEST(ControlsTest, TheControlsListNamesEveryKeyOfTheTableAndNoOther) {
    const ListedKeys listed = keysOfTheControlsList();
    EXPECT_TRUE(listed.unknownCaps.empty())
        << "a cap this test does not know: " << listed.unknownCaps.front();
    std::set<KeyCode> table;
    for (const ControlKey& entry : controlKeys()) {
        if (entry.key != KeyCode::Back && entry.key != KeyCode::F1) {
            table.insert(entry.key);
        }
    }
    for (const KeyCode key : table) {
        EXPECT_TRUE(listed.keys.count(key))
            << "the controls list does not name key " << static_cast<int>(key);
    }
    for (const KeyCode key : listed.keys) {
        EXPECT_TRUE(table.count(key)) << "the controls list names key " << static_cast<int>(key)
                                      << ", which the game does not answer to";
    }
}

} // namespace

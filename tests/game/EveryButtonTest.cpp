// No dead buttons: on every screen and dialog, a tap on each button a player can reach
// changes what the screen shows (or ends the game, for the exit dialog's Yes). Each tap is
// compared with the same game left alone for the same frames, so animations that run anyway
// do not count.
#include "GameFixture.h"
#include "automation/AutomationReport.h"
#include "engine/Director.h"
#include "levels/LevelGame.h"
#include "ui/FocusRing.h"
#include "ui/MButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// From the menu to the screen or dialog under test.
struct Screen {
    const char* name;
    const char* setup;
};

constexpr const char* kSaveAndReturn =
    "level 1\nframes 31\nkey p\nframes 40\ntap 480 154\nframes 31\n";

const Screen kScreens[] = {
    {"menu", ""},
    {"setting dialog", "tap 908 588\nframes 40\n"},
    {"instruction dialog", "tap 908 588\nframes 40\ntap 480 370\nframes 40\n"},
    {"exit dialog", "key back\nframes 40\n"},
    {"rating panel", "tap 50 590\nframes 1\n"},
    {"play", "level 1\nframes 31\n"},
    {"pause dialog", "level 1\nframes 31\nkey p\nframes 40\n"},
    {"load dialog", "SAVE"},
    {"next level", "money 5000\nlevel 1\nframes 31\nadvance 62\nframes 31\n"},
    {"shop", "money 5000\nlevel 1\nframes 31\nadvance 62\nframes 31\ntap 480 255\nframes 31\n"},
    {"exit shop dialog",
     "money 5000\nlevel 1\nframes 31\nadvance 62\nframes 31\ntap 480 255\nframes 31\nkey "
     "back\nframes 40\n"},
    {"game over", "level 3\nframes 31\nadvance 62\nframes 31\n"},
};

eng::Vec2 middle(const eng::Rect& area) {
    return {area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2};
}

class EveryButtonTest : public GameTest {
protected:
    EveryButtonTest()
        : GameTest({.needsPackage = "the buttons measure themselves on the asset package",
                    .start = HeadlessGame::Start::Menu,
                    .layout = kOneStone}) {}
    // A fresh game on the menu, taken to `screen`.
    void open(const Screen& screen) {
        restart();
        run("frames 30\n");
        if (std::string(screen.setup) == "SAVE") {
            run(std::string(kSaveAndReturn) + "frames 160\ntap 735 310\nframes 40\n");
        } else {
            run(screen.setup);
        }
    }
    // Where a player taps each button: the focus ring's targets (the front dialog's
    // buttons, or the screen's), or in the mine every button the scene shows.
    static std::vector<eng::Vec2> buttons() {
        eng::Scene* scene = eng::Director::getInstance().getRunningScene();
        std::vector<eng::Vec2> points;
        for (const FocusTarget& target : focusTargets(scene)) {
            points.push_back(middle(target.bounds));
        }
        if (points.empty()) {
            collectButtons(scene, points);
        }
        return points;
    }
    static void collectButtons(const eng::Node* node, std::vector<eng::Vec2>& points) {
        if (!node->isVisible()) {
            return;
        }
        if (const auto* button = dynamic_cast<const MButton*>(node)) {
            const eng::Rect area = button->rect();
            points.push_back(button->convertToWorldSpace(middle(area)));
        }
        for (const eng::Node* child : node->getChildren()) {
            collectButtons(child, points);
        }
    }
    static std::string shown() {
        eng::Director& director = eng::Director::getInstance();
        return director.isEndRequested() ? "ended" : treeJson(director.getRunningScene());
    }

    static constexpr int kFramesAfter = 40;
    static constexpr Placement kOneStone[] = {still(kTargetStoneSmall, 30, 440)};
};

TEST_F(EveryButtonTest, EachButtonOfEachScreenChangesWhatItShows) {
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        open(screen);
        const std::vector<eng::Vec2> points = buttons();
        EXPECT_FALSE(points.empty()) << "the screen has buttons";
        run("frames " + std::to_string(kFramesAfter) + "\n");
        const std::string untouched = shown();
        for (const eng::Vec2& point : points) {
            const std::string tap =
                "tap " + std::to_string(point.x) + " " + std::to_string(point.y) + "\n";
            SCOPED_TRACE(tap);
            open(screen);
            run(tap + "frames " + std::to_string(kFramesAfter) + "\n");
            EXPECT_NE(shown(), untouched) << "nothing changed";
        }
    }
}

} // namespace

#include "automation/Monkey.h"

#include "automation/Invariants.h"
#include "automation/ScriptedFrame.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "ui/Controls.h"
#include "ui/MButton.h"

#include <vector>

namespace {

// A stream of its own even for the seed the game's generator was given.
constexpr std::uint32_t kStreamMonkey = 0x6d6f6e6b;

// Buttons hidden with an ancestor cannot be seen; those under an open dialog can, and a
// person taps them too.
void collectVisibleButtons(eng::Node* node, std::vector<MButton*>& buttons) {
    if (!node->isVisible()) {
        return;
    }
    if (auto* button = dynamic_cast<MButton*>(node)) {
        buttons.push_back(button);
    }
    for (eng::Node* child : node->getChildren()) {
        collectVisibleButtons(child, buttons);
    }
}

eng::Vec2 centreInWorld(const MButton& button) {
    const eng::Rect area = button.rect();
    return button.convertToWorldSpace(
        {area.origin.x + area.size.width / 2, area.origin.y + area.size.height / 2});
}

void tapAt(eng::Vec2 point) {
    eng::Director& director = eng::Director::getInstance();
    director.queueTouch(eng::TouchPhase::Began, point);
    director.queueTouch(eng::TouchPhase::Ended, point);
}

} // namespace

Monkey::Monkey(std::uint32_t seed) {
    std::seed_seq sequence{seed, kStreamMonkey};
    mGenerator.seed(sequence);
}

Monkey::Result Monkey::play(long events) {
    eng::Director& director = eng::Director::getInstance();
    Result result;
    while (result.events < events && !director.isEndRequested()) {
        sendEvent();
        ++result.events;
        const std::uint32_t frames = 1 + draw(kMostFramesBetween);
        for (std::uint32_t i = 0; i < frames && !director.isEndRequested(); ++i) {
            director.mainLoop(kScriptedFrameSeconds);
            ++result.frames;
            result.broken = firstBrokenInvariant();
            if (!result.broken.empty()) {
                return result;
            }
        }
    }
    result.gameClosed = director.isEndRequested() && result.events < events;
    return result;
}

void Monkey::sendEvent() {
    const std::uint32_t roll = draw(100);
    if (roll < kPercentTapAnywhere) {
        tapAnywhere();
    } else if (roll < kPercentTapAnywhere + kPercentTapButton) {
        tapButton();
    } else {
        eng::Director& director = eng::Director::getInstance();
        const eng::KeyCode back = keyboardKeyFor(Control::Back);
        director.queueKey(back, true);
        director.queueKey(back, false);
    }
}

void Monkey::tapAnywhere() {
    const eng::Vec2 point(drawCoordinate(960), drawCoordinate(640));
    tapAt(point);
}

void Monkey::tapButton() {
    std::vector<MButton*> buttons;
    if (eng::Scene* scene = eng::Director::getInstance().getRunningScene()) {
        collectVisibleButtons(scene, buttons);
    }
    if (buttons.empty()) {
        tapAnywhere();
        return;
    }
    const auto pick = draw(static_cast<std::uint32_t>(buttons.size()));
    tapAt(centreInWorld(*buttons[pick]));
}

// Plain modulo keeps the draws the same on every standard library (the distributions of
// <random> are not); the bias over these small ranges is far below a millionth.
std::uint32_t Monkey::draw(std::uint32_t count) {
    return static_cast<std::uint32_t>(mGenerator()) % count;
}

float Monkey::drawCoordinate(float limit) {
    return static_cast<float>(draw(static_cast<std::uint32_t>(limit * 100))) / 100.0f;
}

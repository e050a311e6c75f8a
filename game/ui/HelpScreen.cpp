#include "ui/HelpScreen.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"

#include <cassert>

namespace {

constexpr const char* kFont = "fonts/HoboStd.ttf";
constexpr int kLocalZOrder = 4000;
// Above the focus ring and everything under it.
constexpr float kGlobalZOrder = 95;
constexpr float kLineHeight = 36;

void drawAbove(eng::Node* node) {
    node->setGlobalZOrder(kGlobalZOrder);
    for (eng::Node* child : node->getChildren()) {
        drawAbove(child);
    }
}

} // namespace

const std::array<const char*, 12> HelpScreen::kLines = {
    "Space or Down: launch the claw",
    "Up or D: throw a stick of dynamite",
    "P: pause",
    "Escape or Backspace: back",
    "Tab or the arrows: move the focus over the buttons",
    "Enter: press the focused button (in the shop: pick up, then buy)",
    "F11 or Alt+Enter: full screen on and off",
    "F10: keep the picture's proportions on and off",
    "F12: save a screenshot",
    "Gamepad: A launches or presses, X throws dynamite",
    "B is back, Start pauses, d-pad and left stick move the focus",
    "Press any key or tap to close",
};

HelpScreen* HelpScreen::show(eng::Scene* scene) {
    assert(scene && !find(scene) && "HelpScreen::show: one help screen per scene");
    HelpScreen* help = eng::makeAutoreleased<HelpScreen>();
    scene->addChild(help, kLocalZOrder, kTagHelpScreen);
    return help;
}

HelpScreen* HelpScreen::find(eng::Scene* scene) {
    return scene ? dynamic_cast<HelpScreen*>(scene->getChildByTag(kTagHelpScreen)) : nullptr;
}

HelpScreen::HelpScreen() {
    addChild(eng::LayerColor::create({0, 0, 0, 235}, 960, 640));
    eng::Label* title = eng::Label::createWithTTF("Controls", kFont, 40);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(480, 585);
    title->setTextColor({255, 214, 0, 255});
    addChild(title);
    float y = 525;
    for (const char* line : kLines) {
        eng::Label* label = eng::Label::createWithTTF(line, kFont, 24);
        label->setAnchorPoint({0.5f, 0.5f});
        label->setPosition(480, y);
        label->setTextColor({255, 255, 255, 255});
        addChild(label);
        y -= kLineHeight;
    }
    drawAbove(this);
}

HelpScreen::~HelpScreen() {
    removeListener();
}

void HelpScreen::close() {
    // Leaving the parent may take the last reference.
    eng::RefPtr<HelpScreen> keep(this);
    removeFromParent();
}

void HelpScreen::onEnter() {
    eng::Node::onEnter();
    removeListener();
    mListener = eng::EventListenerTouchOneByOne::create();
    mListener->setSwallowTouches(true);
    mListener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        close();
        return true;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        mListener.get(), kPriorityBlocker);
}

void HelpScreen::onExit() {
    removeListener();
    eng::Node::onExit();
}

void HelpScreen::removeListener() {
    if (!mListener) {
        return;
    }
    // At exit the director may already be gone, and its listeners with it.
    if (eng::Director* director = eng::Director::getInstanceIfExists()) {
        director->getEventDispatcher().removeEventListener(mListener.get());
    }
    mListener.reset();
}

/*
 * Builds a modal panel from a HostPanelDef and lays it over a scene. show() closes the panel
 * already there, then adds the new one under the tag by which find() gets it back. The constructor
 * places everything at once from the number of lines, while the touch blocker is registered in
 * onEnter and dropped in onExit. The panel's buttons listen at a lower priority number than the
 * blocker, so they are served before it.
 */
#include "ui/HostPanel.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "ui/DialogLook.h"
#include "ui/MButton.h"

#include <cassert>
#include <utility>

namespace {

using dialog_look::kCaptionColor;
// Above the dialogs (1000), under the help screen (4000).
constexpr int kLocalZOrder = 3000;
constexpr float kWidth = 640;
constexpr float kLineHeight = 30;
constexpr float kTitleSize = 36;
constexpr float kTextSize = 22;
// Distance between the centres of the two buttons: around x 480 they stand at 385 and 575.
constexpr float kButtonGap = 190;

// Inside the frame with the dialogs' margins.
constexpr float kTextWidth = kWidth - 2 * 48;

// A text wider than the frame's inside is drawn smaller rather than cut.
eng::Label* text(const std::string& content, float size, eng::Color4B color, eng::Vec2 at) {
    eng::Label* label = dialog_look::text(content, size, color, at);
    label->setMaxWidth(kTextWidth);
    return label;
}

} // namespace

HostPanel* HostPanel::show(eng::Scene* scene, HostPanelDef def) {
    assert(scene && "HostPanel::show: lay the panel over the running scene");
    // Closed before the new panel is added, so find() by the shared tag cannot return the old one.
    if (HostPanel* old = find(scene)) {
        old->close();
    }
    HostPanel* panel = eng::makeAutoreleased<HostPanel>(std::move(def));
    scene->addChild(panel, kLocalZOrder, kTagHostPanel);
    return panel;
}

HostPanel* HostPanel::find(const eng::Scene* scene) {
    return scene ? dynamic_cast<HostPanel*>(scene->getChildByTag(kTagHostPanel)) : nullptr;
}

// Laid out from the middle: the title over the lines, the buttons under them, the frame
// around all with the dialogs' margins.
HostPanel::HostPanel(HostPanelDef def) : mName(std::move(def.name)) {
    assert(def.lines.size() <= kMaxLines && "HostPanel: more lines than the panel holds");
    setContentSize({960, 640});
    addChild(eng::LayerColor::create({0, 0, 0, 200}, 960, 640));

    const float textHeight = kLineHeight * static_cast<float>(def.lines.size());
    // Top margin, title, gap, lines, gap, button row and bottom margin. Eleven lines give 256 +
    // 330 = 586 of the 640 points, with the top edge at 613.
    const float height = 60 + kTitleSize + 20 + textHeight + 30 + 70 + 40;
    const float top = 320 + height / 2;
    eng::Scale9Sprite* frame = eng::Scale9Sprite::create(dialog_look::kPicture, dialog_look::kCaps);
    frame->setPreferredSize({kWidth, height});
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(480, 320);
    frame->setCapScale({dialog_look::kFrameScale, dialog_look::kFrameScale});
    addChild(frame);

    // Texts are placed by their centres, hence the half heights. With eleven lines the title is at
    // 535, the first line at 482, the last at 182 and the buttons at 102.
    float y = top - 60 - kTitleSize / 2;
    addChild(text(def.title, kTitleSize, dialog_look::kHeadingColor, {480, y}));
    y -= kTitleSize / 2 + 20 + kLineHeight / 2;
    for (const std::string& line : def.lines) {
        addChild(text(line, kTextSize, kCaptionColor, {480, y}));
        y -= kLineHeight;
    }
    const float buttonsY = top - height + 40 + 35;
    if (def.actionCaption.empty()) {
        addButton("Close", 480, buttonsY, [this] { close(); });
        return;
    }
    addButton(def.actionCaption, 480 - kButtonGap / 2, buttonsY,
              [this, action = std::move(def.action)] {
                  if (action) {
                      action();
                  }
                  close();
              });
    addButton("Close", 480 + kButtonGap / 2, buttonsY, [this] { close(); });
}

HostPanel::~HostPanel() = default;

void HostPanel::addButton(const std::string& caption, float x, float y,
                          std::function<void()> press) {
    // A copy, so the shared look keeps its own priority and callback.
    MButtonDef def = dialog_look::kChoiceButton;
    def.priority = kPriorityButtons;
    def.callback = [press = std::move(press)](eng::Ref*) {
        press();
    };
    MButton* button = MButton::create(def);
    button->setPosition(x, y);
    addChild(button);
    addChild(text(caption, 25, kCaptionColor, {x, y}));
}

void HostPanel::close() {
    // An action may already have closed this panel, for example by showing another over the same
    // scene; the close that follows it then has nothing to do.
    if (!getParent()) {
        return;
    }
    removeFromParent();
}

void HostPanel::onEnter() {
    eng::Node::onEnter();
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Claiming and swallowing each touch that gets this far keeps it from listeners with higher
    // priority numbers.
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) {
        return true;
    };
    mListener.add(listener, kPriorityBlocker);
}

void HostPanel::onExit() {
    mListener.reset();
    eng::Node::onExit();
}

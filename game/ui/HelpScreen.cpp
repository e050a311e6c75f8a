/*
 * Builds the controls list as a single node over the scene and closes it on a tap. show adds it
 * under a tag and find looks it up by that tag, which is how DesktopControls knows that it is open
 * and closes it on a key. The constructor lays everything out once: dimming layer, panel, title,
 * the rows of kRows and a footer, and lastly raises the whole tree above the scene. The touch
 * listener lives from onEnter to onExit.
 */
#include "ui/HelpScreen.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Scale9Sprite.h"
#include "ui/DialogLook.h"
#include "ui/RoundedBox.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>
#include <vector>

namespace {

using dialog_look::kCaptionColor;
using dialog_look::kFont;
using dialog_look::kHeadingColor;
constexpr int kLocalZOrder = 4000;
// Above the focus ring and everything under it.
constexpr float kGlobalZOrder = 95;

// Between the menu's corner buttons (they end at x 84 and start at x 874), so that none
// shows cut by the panel's edge.
constexpr eng::Rect kPanel = {100, 10, 760, 620};

constexpr eng::Color4B kCapSide = {122, 74, 36, 255};
constexpr eng::Color4B kCapFace = {255, 241, 168, 255};
constexpr float kTitleY = 572;
// Rows step down by 30 from here, so the fifteenth sits at 528 - 14 * 30 = 108, above the footer
// at 66; one more would land at 78 and crowd it.
constexpr float kFirstRowY = 528;
constexpr float kRowPitch = 30;
constexpr float kFooterY = 66;
constexpr float kTextSize = 20;
constexpr float kCapTextSize = 18;
constexpr float kCapHeight = 26;
constexpr float kCapPadding = 7;
constexpr float kCapRim = 1.5f;
// The cap's face sits this much above its bottom, the rim showing as the key's side.
constexpr float kCapDepth = 2.5f;
constexpr float kPartGap = 6;
constexpr float kColumnGap = 16;

// Text in square brackets becomes a key cap, the rest plain words, and each '[' needs its ']'. An
// empty second string makes the row a heading, which must have no brackets, because addRows casts
// a heading's parts to labels.
constexpr HelpScreen::Row kRows[] = {
    {"[Space] or [Down]", "launch the claw"},
    {"[Up] or [D]", "throw a stick of dynamite"},
    {"[P]", "pause"},
    {"[Escape] or [Backspace]", "back"},
    {"[Tab] or the [arrows]", "move the focus over the buttons"},
    {"[Enter]", "press the focused button (in the shop: pick up, then buy)"},
    {"[F11] or [Alt]+[Enter]", "full screen on and off"},
    {"[F10]", "keep the picture's proportions on and off"},
    {"[F12]", "save a screenshot"},
    {"Gamepad", ""},
    {"[A]", "launches or presses"},
    {"[X]", "throws dynamite"},
    {"[B]", "is back"},
    {"[Start]", "pauses"},
    {"[d-pad] and [left stick]", "move the focus"},
};

// The global z order is set node by node, so the children need it too; a child added after this
// runs would keep its own.
void drawAbove(eng::Node* node) {
    node->setGlobalZOrder(kGlobalZOrder);
    for (eng::Node* child : node->getChildren()) {
        drawAbove(child);
    }
}

eng::Label* text(const std::string& content, float size, eng::Color4B color) {
    eng::Label* label = eng::Label::createWithTTF(content, kFont, size);
    label->setTextColor(color);
    return label;
}

RoundedBox* keyCap(const std::string& name) {
    eng::Label* label = text(name, kCapTextSize, kCaptionColor);
    // A label 50 wide gives a cap of 50 + 2 * 7 = 64; one 9 wide would give 23 and is raised to
    // 26, which makes the cap square.
    const float width = std::max(kCapHeight, label->getContentSize().width + 2 * kCapPadding);
    RoundedBox* cap =
        RoundedBox::create({.size = {width, kCapHeight}, .cornerRadius = 6, .color = kCapSide});
    // The face is inset by 1.5 at the top and sides and by 2.5 at the bottom, which leaves it 26 -
    // 1.5 - 2.5 = 22 high.
    RoundedBox* face =
        RoundedBox::create({.size = {width - 2 * kCapRim, kCapHeight - kCapRim - kCapDepth},
                            .cornerRadius = 6 - kCapRim,
                            .color = kCapFace});
    face->setPosition(kCapRim, kCapDepth);
    cap->addChild(face);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(width / 2, kCapDepth + face->getContentSize().height / 2);
    cap->addChild(label);
    return cap;
}

// The keys of a row, made and laid out from x 0, centred on y 0; their width.
float layOutKeys(std::string_view keys, std::vector<eng::Node*>& parts) {
    float x = 0;
    // Each pass takes one part off the front: "[Alt]+[Enter]" yields the cap Alt, the word + and
    // the cap Enter. The x set here is an offset that addRows later shifts to the row's start.
    while (!keys.empty()) {
        eng::Node* part = nullptr;
        std::size_t used = 0;
        if (keys.front() == '[') {
            const std::size_t close = keys.find(']');
            part = keyCap(std::string(keys.substr(1, close - 1)));
            used = close + 1;
        } else {
            // With no further bracket find returns npos, and the minimum then takes the rest of
            // the text.
            used = std::min(keys.find('['), keys.size());
            std::string_view word = keys.substr(0, used);
            while (!word.empty() && word.back() == ' ') {
                word.remove_suffix(1);
            }
            while (!word.empty() && word.front() == ' ') {
                word.remove_prefix(1);
            }
            part = text(std::string(word), kTextSize, kCaptionColor);
        }
        keys.remove_prefix(used);
        if (x > 0) {
            x += kPartGap;
        }
        part->setAnchorPoint({0, 0.5f});
        part->setPosition(x, 0);
        x += part->getContentSize().width;
        parts.push_back(part);
    }
    return x;
}

} // namespace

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
    addChild(eng::LayerColor::create({0, 0, 0, 170}, 960, 640));
    mPanel = eng::Scale9Sprite::create(dialog_look::kPicture, dialog_look::kCaps);
    mPanel->setPreferredSize(kPanel.size);
    mPanel->setAnchorPoint({0, 0});
    mPanel->setPosition(kPanel.origin);
    mPanel->setCapScale({dialog_look::kFrameScale, dialog_look::kFrameScale});
    addChild(mPanel);

    eng::Label* title = text("Controls", 40, kCaptionColor);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(480, kTitleY);
    addChild(title);
    addRows();
    eng::Label* footer = text("Press any key or tap to close", 22, kHeadingColor);
    footer->setAnchorPoint({0.5f, 0.5f});
    footer->setPosition(480, kFooterY);
    addChild(footer);
    // Comes last so that it reaches all the nodes added above.
    drawAbove(this);
}

std::span<const HelpScreen::Row> HelpScreen::rows() {
    return kRows;
}

// The keys right-aligned in one column, what they do left-aligned after it, the whole block
// centred on the panel.
void HelpScreen::addRows() {
    struct Laid {
        std::vector<eng::Node*> keys;
        float keysWidth;
        eng::Label* what;
    };
    std::vector<Laid> rows;
    float column = 0;
    float widest = 0;
    // The first pass builds and measures, since no row can be placed until the widest keys and
    // text are known. Headings are left out of both widths.
    for (const Row& row : kRows) {
        Laid laid;
        laid.keysWidth = layOutKeys(row.keys, laid.keys);
        laid.what = *row.what ? text(row.what, kTextSize, kCaptionColor) : nullptr;
        if (laid.what) {
            column = std::max(column, laid.keysWidth);
            widest = std::max(widest, laid.what->getContentSize().width);
        }
        rows.push_back(laid);
    }
    // With a column of 200 and texts up to 400 wide, left is 480 - 616 / 2 = 172: texts start at
    // 388, and keys 120 wide start at 252 to end at 372.
    const float left = 480 - (column + kColumnGap + widest) / 2;
    float y = kFirstRowY;
    for (const Laid& row : rows) {
        // A heading starts at the block's left; keys end at the column.
        const float x = row.what ? left + column - row.keysWidth : left;
        for (eng::Node* part : row.keys) {
            part->setPosition(x + part->getPositionX(), y);
            addChild(part);
            if (!row.what) {
                static_cast<eng::Label*>(part)->setTextColor(kHeadingColor);
            }
        }
        if (row.what) {
            row.what->setAnchorPoint({0, 0.5f});
            row.what->setPosition(left + column + kColumnGap, y);
            addChild(row.what);
        }
        y -= kRowPitch;
    }
}

HelpScreen::~HelpScreen() = default;

void HelpScreen::close() {
    removeFromParent();
}

void HelpScreen::onEnter() {
    eng::Node::onEnter();
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    // Swallowing keeps the tap that closes the list from also pressing a button beneath it.
    listener->setSwallowTouches(true);
    // close() may free the screen, so the callback uses nothing of it afterwards.
    listener->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        close();
        return true;
    };
    mListener.add(listener, kPriorityBlocker);
}

void HelpScreen::onExit() {
    mListener.reset();
    eng::Node::onExit();
}

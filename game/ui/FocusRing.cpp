/*
 * Lists what can be focused in a scene and keeps a ring drawn around one entry of that list.
 * listFocus walks the node tree afresh for each focus key and each frame, so targets are
 * snapshots; between them the ring keeps just the target's node, its index and the context it was
 * in. handleKey creates the ring on demand, then moves it or presses, while update makes it follow
 * targets that move, vanish or are replaced. Both settle an existing ring through refocus, which
 * needs a non-empty list, and then focus, which draws it.
 */
#include "ui/FocusRing.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "gameplay/GameScene.h"
#include "shop/ShopScene.h"
#include "ui/Controls.h"
#include "ui/HostPanel.h"
#include "ui/MButton.h"
#include "ui/MenuScene.h"
#include "ui/PopupGame.h"
#include "ui/RoundedBox.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The game's gold, with a dark wood rim so that it reads on the pale buttons and sky too.
constexpr eng::Color4B kRingColor = {247, 197, 49, 255};
constexpr eng::Color4B kRimColor = {74, 46, 23, 255};
// A good on the desk is not round: a softly rounded box around it.
constexpr float kGoodCornerRadius = 10;
constexpr int kLocalZOrder = 3000;
// Centres closer than this in height read as one row.
constexpr float kRowTolerance = 24;

// A square face is round (MButton draws it at one scale). A wide one is a button board: its
// rim's corners (btn-*.png, button_start.png) have a radius of 26 points, 2 points in from
// the picture's edge, and MButton draws them at the smaller of the face's two scales.
constexpr float kBoardCornerRadius = 28;

// `face` is the box `picture` (in its own points) is drawn over.
float faceCornerRadius(eng::Rect face, eng::Size picture) {
    const float shorter = std::min(face.size.width, face.size.height);
    if (std::abs(face.size.width - face.size.height) < 0.5f) {
        return shorter / 2;
    }
    // A 200 by 80 picture drawn at 100 by 40 has scale 0.5, so its corners come out at 28 * 0.5 =
    // 14. The cap at half the shorter side, 20 here, keeps an end from exceeding a half circle.
    const float scale =
        std::min(face.size.width / picture.width, face.size.height / picture.height);
    return std::min(kBoardCornerRadius * scale, shorter / 2);
}

bool isShownInScene(const eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

// Searches depth first and stops at the first match. Visibility is not tested: a hidden running
// dialog still counts as open, and listFocus then offers no targets rather than those behind it.
PopupGame* findOpenDialog(eng::Node* node) {
    if (auto* dialog = dynamic_cast<PopupGame*>(node);
        dialog && dialog->getTag() == PopupGame::kTagPopupGame && dialog->isRunning()) {
        return dialog;
    }
    for (eng::Node* child : node->getChildren()) {
        if (PopupGame* dialog = findOpenDialog(child)) {
            return dialog;
        }
    }
    return nullptr;
}

eng::Rect worldBounds(const eng::Node& node, eng::Rect local) {
    const eng::Vec2 a = node.convertToWorldSpace(local.origin);
    const eng::Vec2 b = node.convertToWorldSpace(
        {local.origin.x + local.size.width, local.origin.y + local.size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Pressing reaches the button as a tap's release would, and only a button a tap could reach.
void collectButtons(eng::Node* node, std::vector<FocusTarget>& targets) {
    // Returning here drops the whole subtree, so buttons inside a hidden container are not listed.
    if (!node->isVisible()) {
        return;
    }
    if (auto* button = dynamic_cast<MButton*>(node); button && button->isEnabled()) {
        const eng::Sprite* sprite = button->getSprite();
        const eng::Rect hit = worldBounds(*button, button->rect());
        const eng::Size picture = sprite ? sprite->getContentSize() : hit.size;
        const eng::Rect face =
            sprite ? worldBounds(*sprite, {0, 0, picture.width, picture.height}) : hit;
        // The captured RefPtr keeps the button alive as long as the target exists, even if its own
        // callback removes it from the scene.
        targets.push_back(
            {button, hit, face, faceCornerRadius(face, picture), [button = eng::RefPtr(button)] {
                 button->activate();
             }});
    }
    for (eng::Node* child : node->getChildren()) {
        collectButtons(child, targets);
    }
}

void collectGoods(ShopScene* shop, std::vector<FocusTarget>& targets) {
    for (std::int32_t good = 1; good <= ShopScene::kGoodCount; ++good) {
        if (!shop->isGoodShown(good)) {
            continue;
        }
        eng::Sprite* sprite = shop->getGoodSprite(good);
        const eng::Rect area = shop->getRectSprite(sprite);
        const eng::Rect bounds = worldBounds(*shop, area);
        targets.push_back(
            {sprite, bounds, bounds, kGoodCornerRadius, [shop = eng::RefPtr(shop), good] {
                 shop->tapGood(good);
             }});
    }
}

// Where the node sits once every container has grown to its full size: the order is read
// from that layout, so a dialog growing in does not reshuffle it.
eng::Vec2 restingPosition(const eng::Node* node) {
    // Adds up positions and ignores scale: a button at (50, 20) in a dialog at (480, 320) gives
    // (530, 340) whether the dialog is drawn at a tenth or at full size.
    eng::Vec2 position;
    for (; node; node = node->getParent()) {
        position = position + node->getPosition();
    }
    return position;
}

// Sorts by height, then cuts the list into rows and sorts each by x. A single comparator with a
// tolerance would not be the consistent order std::stable_sort requires.
void sortInReadingOrder(std::vector<FocusTarget>& targets) {
    auto at = [](const FocusTarget& target) {
        return restingPosition(target.node);
    };
    std::stable_sort(targets.begin(), targets.end(),
                     [&](const FocusTarget& a, const FocusTarget& b) { return at(a).y > at(b).y; });
    for (auto row = targets.begin(); row != targets.end();) {
        // A row is measured from its topmost target: of the heights 300, 290 and 270 the first two
        // share a row, and 270 starts the next because 300 - 270 = 30 exceeds 24, though it is
        // just 20 below its neighbour.
        const float top = at(*row).y;
        auto end = std::find_if(row, targets.end(), [&](const FocusTarget& t) {
            return top - at(t).y > kRowTolerance;
        });
        std::stable_sort(row, end, [&](const FocusTarget& a, const FocusTarget& b) {
            return at(a).x < at(b).x;
        });
        row = end;
    }
}

// The menu's focus starts on its start button, not on the first in reading order; the rest
// follow in reading order from there.
void startAt(std::vector<FocusTarget>& targets, const eng::Node* first) {
    // Rotating turns A, B, start, C into start, C, A, B, so the cyclic order stays the same. A
    // start button that is not listed leaves the list alone.
    const auto at =
        std::find_if(targets.begin(), targets.end(),
                     [first](const FocusTarget& target) { return target.node == first; });
    if (at != targets.end()) {
        std::rotate(targets.begin(), at, targets.end());
    }
}

// The front-most owner wins: a host's panel, then an open dialog, then the scene itself. On the
// play field with no dialog, context and targets both stay empty.
FocusList listFocus(eng::Scene* scene) {
    FocusList list;
    if (!scene) {
        return list;
    }
    if (HostPanel* panel = HostPanel::find(scene)) {
        list.context = panel;
        collectButtons(panel, list.targets);
        sortInReadingOrder(list.targets);
        return list;
    }
    PopupGame* dialog = findOpenDialog(scene);
    if (!dialog && scene->getChildOfType<GameScene>()) {
        return list;
    }
    list.context = dialog ? static_cast<const void*>(dialog) : scene;
    if (dialog) {
        if (isShownInScene(dialog)) {
            collectButtons(dialog, list.targets);
        }
    } else {
        collectButtons(scene, list.targets);
        if (ShopScene* shop = scene->getChildOfType<ShopScene>(); shop && isShownInScene(shop)) {
            collectGoods(shop, list.targets);
        }
    }
    sortInReadingOrder(list.targets);
    if (MenuScene* menu = scene->getChildOfType<MenuScene>(); menu && !dialog) {
        startAt(list.targets, menu->getButtonStart());
    }
    return list;
}

} // namespace

std::vector<FocusTarget> focusTargets(eng::Scene* scene) {
    return listFocus(scene).targets;
}

FocusRing* FocusRing::find(eng::Scene* scene) {
    return scene ? dynamic_cast<FocusRing*>(scene->getChildByTag(kTagFocusRing)) : nullptr;
}

bool FocusRing::handleKey(eng::KeyCode key) {
    const std::optional<Control> control = controlIn(ControlPlace::FocusTargets, key);
    if (!control) {
        return false;
    }
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    const FocusList list = listFocus(scene);
    if (list.targets.empty()) {
        return false;
    }
    FocusRing* ring = find(scene);
    if (!ring) {
        ring = eng::makeAutoreleased<FocusRing>();
        scene->addChild(ring, kLocalZOrder, kTagFocusRing);
        // With the context set here, the next update's refocus finds it unchanged and keeps the
        // focus.
        ring->mContext = list.context;
        ring->focus(list.targets, 0);
        return true;
    }
    // A dialog that opened or closed since the ring last moved starts it afresh.
    const bool shown = ring->isVisible() && ring->mTarget && ring->mContext == list.context;
    // refocus overwrites mContext, so shown has to be worked out before this call.
    const int index = ring->refocus(list);
    const int count = static_cast<int>(list.targets.size());
    if (!shown) {
        ring->focus(list.targets, index);
        return true;
    }
    switch (*control) {
    case Control::Press:
        ring->focus(list.targets, index);
        // The press comes last because it may close the dialog or leave the scene; list still
        // holds the target being pressed.
        list.targets[static_cast<std::size_t>(index)].press();
        break;
    case Control::FocusPrevious:
        // Adding count before the remainder keeps the value from going negative: from index 0 of 4
        // it gives 3.
        ring->focus(list.targets, (index + count - 1) % count);
        break;
    default:
        ring->focus(list.targets, (index + 1) % count);
        break;
    }
    return true;
}

FocusRing::FocusRing() {
    setGlobalZOrder(kGlobalZOrder);
    mRim = RoundedBox::create({.color = kRimColor});
    mBand = RoundedBox::create({.color = kRingColor});
    for (RoundedBox* box : {mRim, mBand}) {
        box->setGlobalZOrder(kGlobalZOrder);
        addChild(box);
    }
}

void FocusRing::onEnter() {
    eng::Node::onEnter();
    scheduleUpdate();
}

void FocusRing::onExit() {
    unscheduleUpdate();
    eng::Node::onExit();
}

void FocusRing::update(float) {
    const FocusList list = listFocus(dynamic_cast<eng::Scene*>(getParent()));
    if (list.targets.empty()) {
        // mIndex is kept, so if targets return under the same context, refocus resumes at that
        // place.
        mTarget.reset();
        setVisible(false);
        return;
    }
    focus(list.targets, refocus(list));
}

int FocusRing::refocus(const FocusList& list) {
    if (list.context != mContext) {
        mContext = list.context;
        return 0;
    }
    for (std::size_t i = 0; i < list.targets.size(); ++i) {
        if (list.targets[i].node == mTarget.get()) {
            return static_cast<int>(i);
        }
    }
    // The focused target is gone: index 3 in a list now 3 long becomes 2. An empty list would give
    // -1, so callers check for one first.
    return std::min(mIndex, static_cast<int>(list.targets.size()) - 1);
}

void FocusRing::focus(const std::vector<FocusTarget>& targets, int index) {
    mIndex = index;
    const FocusTarget& target = targets[static_cast<std::size_t>(index)];
    // Holding the node by RefPtr keeps its address from being reused, so refocus cannot mistake a
    // new node for the old target.
    mTarget = target.node;
    outline(target);
    setVisible(true);
}

// The box is in world coordinates but is set as a local position, which agrees while the scene and
// the ring sit unscaled at the origin. The rim is 5 + 2 * 1.5 = 8 thick, so 1.5 shows on either
// side of the band.
void FocusRing::outline(const FocusTarget& target) {
    const RingShape shape = ringShape(target);
    mRim->setLook({.size = shape.box.size,
                   .cornerRadius = shape.cornerRadius,
                   .thickness = kThickness + 2 * kRim,
                   .color = kRimColor});
    mRim->setPosition(shape.box.origin);
    mBand->setLook({.size = {shape.box.size.width - 2 * kRim, shape.box.size.height - 2 * kRim},
                    .cornerRadius = shape.cornerRadius - kRim,
                    .thickness = kThickness,
                    .color = kRingColor});
    mBand->setPosition(shape.box.origin.x + kRim, shape.box.origin.y + kRim);
}

FocusRing::RingShape FocusRing::ringShape(const FocusTarget& target) {
    // kOut is 4 + 5 + 3 = 12: a 100 by 100 face at (200, 100) with radius 50 gives a 124 by 124
    // box at (188, 88) with radius 62, again a full circle.
    constexpr float kOut = kMargin + kThickness + 2 * kRim;
    const eng::Rect face = target.face;
    return {{face.origin.x - kOut, face.origin.y - kOut, face.size.width + 2 * kOut,
             face.size.height + 2 * kOut},
            target.cornerRadius + kOut};
}

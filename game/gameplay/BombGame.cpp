/*
 * Shows the dynamite stock as icons whose visibility alone records which places are taken. Sticks
 * fill the first hidden place and leave from the highest shown one, so the shown icons stay a run
 * from place 1. A new stick goes through actionMoveBombEate, which picks its place and starts the
 * flight, to finishedMoveBombEate, which shows the icon and posts the event that lets the play
 * scene end the catch.
 */
#include "gameplay/BombGame.h"

#include "app/AssetNames.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "gameplay/PlayEvents.h"

#include <algorithm>
#include <cassert>

namespace {
constexpr float kScaleIconNormal = 0.35f;
constexpr float kScaleIconTouch = 0.3f;
constexpr float kScaleFly = 0.25f;
constexpr eng::Vec2 kPositionFlyTurn = {315, 555};

// Visibility must change along with the position, because the searches for a free or a filled
// place read only isVisible.
void hide(eng::Node* node) {
    node->setVisible(false);
    node->setPosition(BombGame::kPositionHidden);
}
} // namespace

BombGame* BombGame::create(const Setup& setup) {
    assert(setup.layer && setup.events && "BombGame::create: give the play layer and its events");
    BombGame* stock = eng::makeAutoreleased<BombGame>();
    stock->initEntity(setup);
    return stock;
}

void BombGame::initEntity(const Setup& setup) {
    eng::Node* layer = setup.layer;
    mEvents = setup.events;
    // Every icon throws the same stick: which one is tapped does not matter.
    auto makeIcon = [&setup, layer] {
        // The button keeps its own copy of onTapStick, since it outlives the `setup` reference.
        // The function must be set: calling an empty std::function throws.
        MButton* icon = MButton::create({.frameNormal = asset::frame::kDynamite,
                                         .scaleNormal = kScaleIconNormal,
                                         .scaleTouch = kScaleIconTouch,
                                         .callback = [onTap = setup.onTapStick](eng::Ref*) {
                                             onTap();
                                         }});
        hide(icon);
        layer->addChild(icon);
        return icon;
    };
    mButtonBomb1 = makeIcon();
    mButtonBomb2 = makeIcon();
    mButtonBomb3 = makeIcon();
    mButtonBomb4 = makeIcon();

    mSpriteBombFly = eng::Sprite::createWithSpriteFrameName(asset::frame::kDynamite);
    mSpriteBombFly->setAnchorPoint({1, 1});
    mSpriteBombFly->setScale(kScaleFly);
    hide(mSpriteBombFly.get());
    layer->addChild(mSpriteBombFly.get());

    mPosBombX = 600;
    mPosBombY = 533;
}

MButton* BombGame::getButtonBomb(int place) const {
    assert(place >= 1 && place <= kCountPlace && "dynamite places are numbered 1 to 4");
    const eng::RefPtr<MButton>* icons[] = {&mButtonBomb1, &mButtonBomb2, &mButtonBomb3,
                                           &mButtonBomb4};
    return icons[place - 1]->get();
}

eng::Vec2 BombGame::positionOfPlace(int place) const {
    return {mPosBombX + 15.0f * static_cast<float>(place - 1), mPosBombY};
}

// `held` is the caller's own count, so a 6 becomes 4 there too. Icons are only shown here, none
// hidden; a count of 0 shows none.
void BombGame::showCountBombActive(std::int32_t& held) {
    held = std::min(held, kCountPlace);
    for (int place = 1; place <= held; ++place) {
        showIndexBomb(place);
    }
}

void BombGame::showIndexBomb(std::int32_t place) {
    if (place < 1 || place > kCountPlace) {
        return;
    }
    MButton* icon = getButtonBomb(place);
    icon->setPosition(positionOfPlace(place));
    icon->setVisible(true);
}

// (0, 0) can stand for a full stock because the places lie at y = 533. In that case mIndexBomb
// keeps its value.
eng::Vec2 BombGame::getPosBombMoveTo() {
    for (int place = 1; place <= kCountPlace; ++place) {
        if (!getButtonBomb(place)->isVisible()) {
            mIndexBomb = place;
            return positionOfPlace(place);
        }
    }
    return {};
}

// With all four icons shown nothing flies and no StickStored is posted, so a caller waiting for
// that event needs a free place first. Otherwise getPosBombMoveTo replaces `count` in mIndexBomb
// with the place found.
void BombGame::actionMoveBombEate(eng::Vec2 point, std::int32_t count) {
    mIndexBomb = count;
    const eng::Vec2 destination = getPosBombMoveTo();
    if (destination == eng::Vec2()) {
        return;
    }
    mSpriteBombFly->setPosition(point);
    mSpriteBombFly->setVisible(true);
    // The last scale, 0.35, equals the icon's normal one, which takes over on landing. The
    // callback's RefPtr keeps the stock alive during the flight.
    mSpriteBombFly->runAction(
        eng::Sequence::create({eng::MoveTo::create(0.2f, kPositionFlyTurn),
                               eng::EaseSineInOut::create(eng::ScaleTo::create(0.15f, 0.45f)),
                               eng::EaseSineInOut::create(eng::ScaleTo::create(0.15f, 0.35f)),
                               eng::MoveTo::create(0.2f, destination),
                               eng::CallFunc::create([stock = eng::RefPtr<BombGame>(this)] {
                                   stock->finishedMoveBombEate();
                               })}));
}

void BombGame::finishedMoveBombEate() {
    hide(mSpriteBombFly.get());
    showIndexBomb(mIndexBomb);
    mEvents->post(PlayEvent::StickStored);
}

// With three icons shown, a tap on place 1 hides place 3, which leaves no gap. With none shown
// nothing happens.
void BombGame::hideBombThrow() {
    for (int place = kCountPlace; place >= 1; --place) {
        MButton* icon = getButtonBomb(place);
        if (icon->isVisible()) {
            hide(icon);
            return;
        }
    }
}

// Stopping the sequence also drops its closing callback, so no icon appears and no StickStored is
// posted for a stick still in flight.
void BombGame::stopActionBomb() {
    mSpriteBombFly->stopAllActions();
    mSpriteBombFly->unscheduleAllCallbacks();
    stopAllActions();
    unscheduleAllCallbacks();
}

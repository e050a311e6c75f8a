#include "ui/MButton.h"

#include "app/AssetNames.h"
#include "engine/CallbackHold.h"
#include "engine/Director.h"
#include "engine/SpriteFrameCache.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// The board-shaped faces (250 × 80 points) and their centre piece, points from the top-left.
// The rounded corners of the rim (radius 26: down to y 29.5 at the top, up to y 49.5 at the
// bottom at most), of the face inside it and of the gloss (to x 33.75 from the sides) lie
// in the border, so only straight runs are stretched.
struct BoardFace {
    std::string_view frame;
    eng::Rect centre;
};
constexpr BoardFace kBoardFaces[] = {
    {asset::frame::kButton, {34, 30, 182, 19}},
    {asset::frame::kButtonPressed, {34, 30, 182, 19}},
};

std::optional<eng::Rect> centrePieceOf(std::string_view frame) {
    for (const BoardFace& board : kBoardFaces) {
        if (frame == board.frame) {
            return board.centre;
        }
    }
    return std::nullopt;
}

} // namespace

MButton* MButton::createButtonWithFrameName(std::string frameNormal, std::string frameTouch,
                                            Callback callback, float scaleNormal, float scaleTouch,
                                            std::int32_t priority) {
    return create({.frameNormal = std::move(frameNormal),
                   .frameTouch = std::move(frameTouch),
                   .scaleNormal = scaleNormal,
                   .scaleTouch = scaleTouch,
                   .priority = priority,
                   .callback = std::move(callback)});
}

MButton* MButton::createButtonWithFrameName(std::string frameNormal, std::string frameTouch,
                                            Callback callback, float scaleNormalX,
                                            float scaleNormalY, float scaleTouchX,
                                            float scaleTouchY, std::int32_t priority) {
    return create({.frameNormal = std::move(frameNormal),
                   .frameTouch = std::move(frameTouch),
                   .scaleNormal = {scaleNormalX, scaleNormalY},
                   .scaleTouch = {scaleTouchX, scaleTouchY},
                   .priority = priority,
                   .callback = std::move(callback)});
}

MButton* MButton::create(const MButtonDef& def) {
    assert(!def.frameNormal.empty() &&
           "MButtonDef::frameNormal is empty: name the resting face's frame in the sheet");
    assert(def.scaleNormal.x > 0 && def.scaleNormal.y > 0 && def.scaleTouch.x > 0 &&
           def.scaleTouch.y > 0 &&
           "an MButtonDef scale is not above zero: give both scales on both axes, or leave "
           "them at 1");
    MButton* button = eng::makeAutoreleased<MButton>();
    button->mPriority = def.priority;
    button->mFrameNormal = def.frameNormal;
    button->mFrameTouch = def.frameTouch;
    button->mScaleNormalX = def.scaleNormal.x;
    button->mScaleNormalY = def.scaleNormal.y;
    button->mScaleTouchX = def.scaleTouch.x;
    button->mScaleTouchY = def.scaleTouch.y;
    button->setPriority(def.priority);
    button->mSprite = eng::Sprite::createWithSpriteFrameName(button->mFrameNormal);
    button->lookUpTouchFace();
    button->showFaceAt(def.scaleNormal.x, def.scaleNormal.y);
    button->addChild(button->mSprite);
    button->initWithCallback(def.callback);
    return button;
}

MButton::~MButton() = default;

bool MButton::initWithCallback(Callback callback) {
    assert(mSprite && "initWithCallback needs the face; build buttons with a factory");
    setAnchorPoint({0.5f, 0.5f});
    const eng::Size face = mSprite->getContentSize();
    // A face of 200 by 100 at a resting scale of 0.8 gives a hit area of 160 by 80.
    mSize = eng::Size(face.width * mScaleNormalX, face.height * mScaleNormalY);
    mCallback = std::move(callback);
    mIsEnabled = true;
    mIsSelected = false;
    return true;
}

void MButton::setFileImageTouch(std::string frameNormal, std::string frameTouch) {
    mFrameNormal = std::move(frameNormal);
    mFrameTouch = std::move(frameTouch);
    mSprite->setSpriteFrame(mFrameNormal);
    showFaceAt(mSprite->getScaleX(), mSprite->getScaleY());
    lookUpTouchFace();
}

// A square face (the round sound, trophy and settings buttons) is drawn at the smaller of
// the two scales on both axes, so it stays round; the touch area keeps both scales. A board
// face covers the box of both scales as a nine-slice whose border is drawn at the smaller
// one, so its corners stay round and its rim keeps one width.
void MButton::showFaceAt(float scaleX, float scaleY) {
    const eng::Size face = mSprite->getContentSize();
    const float even = std::min(scaleX, scaleY);
    if (face.width > 0 && std::abs(face.width - face.height) < 0.5f) {
        scaleX = scaleY = even;
    }
    mSprite->setScaleX(scaleX);
    mSprite->setScaleY(scaleY);
    std::optional<eng::NineSlice> slice;
    if (const std::optional<eng::Rect> centre = centrePieceOf(mSprite->getFrameName())) {
        slice = eng::NineSlice{*centre, {even / scaleX, even / scaleY}};
    }
    mSprite->setNineSlice(slice);
}

// The pressed face is shown only at a press; looking it up now reports a name the package
// lacks when the button is made, so every screen built in a test finds it.
void MButton::lookUpTouchFace() const {
    if (!mFrameTouch.empty()) {
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName(mFrameTouch);
    }
}

void MButton::setCallback(Callback callback) {
    mCallback = std::move(callback);
}

void MButton::setPriority(std::int32_t priority) {
    mPriority = priority;
    mListener.reset();
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event* event) {
        return onTouchBegan(touch, event);
    };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event* event) {
        onTouchEnded(touch, event);
    };
    mListener.add(listener, priority);
}

void MButton::setScaleNormal(float scale) {
    mScaleNormalX = scale;
    mScaleNormalY = scale;
}

void MButton::setScaleTouch(float scale) {
    mScaleTouchX = scale;
    mScaleTouchY = scale;
}

eng::Rect MButton::rect() const {
    const eng::Vec2 anchor = getAnchorPoint();
    // In node space the anchor is the origin: a size of 160 by 80 with anchor (0.5, 0.5) gives a
    // rectangle from (-80, -40) to (80, 40).
    return {-mSize.width * anchor.x, -mSize.height * anchor.y, mSize.width, mSize.height};
}

void MButton::activate() {
    if (mIsEnabled && mCallback) {
        // However it is pressed (a tap, a focus key, a test), the press runs under the same
        // hold as the engine's own callbacks.
        eng::CallbackHold hold(this);
        mCallback(this);
    }
}

void MButton::onEnter() {
    eng::Node::onEnter();
    // onExit has removed the listener, so a button that comes back needs a new one, at the
    // priority it last had.
    setPriority(mPriority);
}

void MButton::onExit() {
    mListener.reset();
    unscheduleUpdate();
    unscheduleAllCallbacks();
    stopAllActions();
    eng::Node::onExit();
}

bool MButton::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // A button of a screen that is not showing (built but never run, or already left) must
    // not act for it.
    if (!isRunning() || !containsTouch(touch)) {
        return false;
    }
    selected();
    if (!mFrameTouch.empty()) {
        mSprite->setSpriteFrame(mFrameTouch);
    }
    showFaceAt(mScaleTouchX, mScaleTouchY);
    return true;
}

void MButton::onTouchEnded(eng::Touch* touch, eng::Event*) {
    const bool inside = containsTouch(touch);
    mSprite->setSpriteFrame(mFrameNormal);
    showFaceAt(mScaleNormalX, mScaleNormalY);
    if (inside) {
        unselected();
        activate();
    }
}

bool MButton::containsTouch(const eng::Touch* touch) const {
    // The touch is brought into the button's own space, where rect is defined, so the position and
    // scale of its parents are accounted for.
    return rect().containsPoint(convertToNodeSpace(touch->getLocation()));
}

/*
 * Builds the full-screen cut-scenes around a level: the money goal, the level passed, game over
 * and the win. scene() and sceneFromShop() put a new layer into a scene and play the jingle, while
 * create() lays the background and then the content of one kind. The content grows in, and 2.5
 * seconds after its start finishedActionContainer() leads the goal on to a new play scene and the
 * win to the menu; the other two wait for their button. Level and score are read from GameScene's
 * static values as the screen is built, so they must be current by then.
 */
#include "ui/PopupScene.h"

#include "app/AssetNames.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "gameplay/GameScene.h"
#include "levels/LevelGame.h"
#include "platform/StoredKeys.h"
#include "shop/ShopScene.h"
#include "ui/DialogLook.h"
#include "ui/MButton.h"
#include "ui/MenuScene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

using dialog_look::kCaptionColor;
constexpr int kButtonPriority = -2000;
constexpr eng::Color4B kBestColor = {214, 69, 55, 255};
// Also the length of the win screen's score count and the wait before "New best", so the three
// stay in step. The grow-in has its own 1.0 in initContainerPopup(), to be changed together with
// this.
constexpr float kCountSeconds = 1.0f; // the banner's entrance

// The win screen's shower, a fixed pattern (the game's random draws go on into the next
// game): where each piece starts across the top, when it falls, for how long, how far it
// drifts sideways and how far it turns, in degrees.
struct FallingTreasure {
    float x;
    float delay;
    float seconds;
    float drift;
    float turn;
    bool diamond;
};
// The pieces start and end 50 points outside a screen 640 points high, so they do not pop in or
// out in view.
constexpr float kShowerTop = 690.0f;
constexpr float kShowerBottom = -50.0f;
// Delay and fall together stay below the 2.5 seconds after which the win screen leaves. The last
// piece to land is the one at 465, after 0.95 + 1.4 = 2.35 seconds; a longer one would be cut off.
constexpr FallingTreasure kShower[] = {
    {40, 0.00f, 1.9f, 20, 220, false},   {110, 0.35f, 1.6f, -15, -260, true},
    {175, 0.10f, 2.1f, 25, 180, false},  {240, 0.55f, 1.7f, -20, -300, true},
    {300, 0.20f, 1.8f, 15, 240, false},  {365, 0.70f, 1.5f, -25, -200, true},
    {430, 0.05f, 2.0f, 20, 280, false},  {500, 0.45f, 1.6f, -10, -240, true},
    {560, 0.15f, 1.9f, 25, 200, false},  {625, 0.60f, 1.5f, -20, -280, true},
    {690, 0.25f, 2.0f, 15, 260, false},  {750, 0.50f, 1.7f, -15, -220, true},
    {815, 0.00f, 1.8f, 20, 300, false},  {880, 0.40f, 1.6f, -25, -180, true},
    {930, 0.30f, 1.9f, -10, 240, false}, {75, 0.80f, 1.4f, 10, -200, true},
    {205, 0.90f, 1.4f, -10, 260, false}, {335, 0.85f, 1.3f, 15, -240, true},
    {465, 0.95f, 1.4f, -15, 220, false}, {595, 0.75f, 1.5f, 10, -260, true},
    {720, 0.90f, 1.3f, -10, 200, false}, {850, 0.80f, 1.4f, 15, -220, true},
};

std::string dollars(int amount) {
    return "$" + std::to_string(amount);
}

eng::Label* text(const std::string& content, float size, eng::Vec2 position,
                 eng::Vec2 anchor = {0.5f, 0.5f}) {
    return dialog_look::text(content, size, kCaptionColor, position, anchor);
}

eng::Sprite* banner(float scaleX, float scaleY) {
    eng::Sprite* sprite = eng::Sprite::create(asset::picture::kCutSceneBanner);
    sprite->setPosition(0, 0);
    sprite->setScaleX(scaleX);
    sprite->setScaleY(scaleY);
    return sprite;
}

// The order matters: stopping the effects after starting the jingle would silence it as well.
void stopSoundsAndPlayJingle() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.stopAllEffects();
    audio.playEffect(asset::sound::kCutScene, false, 1.0f, 0.0f, 1.0f);
}

} // namespace

eng::Scene* PopupScene::scene(typePopupScene kind) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(create(kind));
    stopSoundsAndPlayJingle();
    return scene;
}

// The purchases are stored after create() has built the layer. That is early enough, because they
// are read only when the goal screen's sequence ends.
eng::Scene* PopupScene::sceneFromShop(const Boosts& bought) {
    eng::Scene* scene = eng::Scene::create();
    PopupScene* layer = create(kPopupGoalMoney);
    layer->mIsFromShop = true;
    layer->mBoughtInShop = bought;
    scene->addChild(layer);
    stopSoundsAndPlayJingle();
    return scene;
}

PopupScene* PopupScene::create(typePopupScene kind) {
    PopupScene* layer = eng::makeAutoreleased<PopupScene>();
    layer->initScene();
    layer->mKind = kind;
    switch (kind) {
    case kPopupGoalMoney:
        layer->initPopupGoalMoney();
        break;
    case kPopupNextLevel:
        layer->initPopupNextLevel();
        break;
    case kPopupGameOver:
        layer->initPopupGameOver();
        break;
    case kPopupWinGame:
        layer->initPopupWinGame();
        break;
    }
    return layer;
}

void PopupScene::initScene() {
    eng::Sprite* background = eng::Sprite::create(asset::picture::kCutSceneBackground);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background);
}

// One second of growing and 1.5 of rest, then the callback. It runs for all four kinds, and
// finishedActionContainer() decides which of them move on by themselves.
void PopupScene::initContainerPopup() {
    mContainer = eng::Node::create();
    mContainer->setAnchorPoint({0.5f, 0.5f});
    mContainer->setPosition(480, 320);
    addChild(mContainer);
    mContainer->setScale(0.01f);
    mContainer->runAction(
        eng::Sequence::create({eng::EaseElasticOut::create(eng::ScaleTo::create(1.0f, 1.0f), 1.0f),
                               eng::DelayTime::create(1.5f),
                               eng::CallFunc::create([this] { finishedActionContainer(); })}));
}

namespace {
// The shared button of the cut-scenes with its caption one z level above it.
void addButton(eng::Node* container, const char* caption, float captionSize, eng::Vec2 position,
               MButton::Callback callback) {
    // A copy, so the look shared with the other dialogs keeps its own priority and callback.
    MButtonDef def = dialog_look::kChoiceButton;
    def.priority = kButtonPriority;
    def.callback = std::move(callback);
    MButton* button = MButton::create(def);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(position);
    container->addChild(button, 4);
    container->addChild(text(caption, captionSize, position), 5);
}
} // namespace

void PopupScene::initPopupGoalMoney() {
    initContainerPopup();
    mContainer->addChild(banner(0.6f, 0.6f), 0);
    // The level about to be played, so the index must already have been moved on when this screen
    // is made.
    const int level = GameScene::mIndexLevelGame;
    mContainer->addChild(text(level == 1 ? "Your firt goal is" : "Your next goal is", 40, {0, 28}),
                         2);
    mContainer->addChild(text(dollars(LevelGame::getGoalMoneyWithLevel(level)), 40, {0, -25}), 2);
}

void PopupScene::initPopupNextLevel() {
    initContainerPopup();
    mContainer->addChild(banner(0.6f, 0.6f), 0);
    mContainer->addChild(text("You made it to the next level", 35, {0, 48}), 2);
    mContainer->addChild(text(dollars(GameScene::mScoreGame), 35, {0, -5}), 2);
    addButton(mContainer, "Shop Game", 29, {0, -65}, [this](eng::Ref*) { callbackShopScene(); });
}

// The captions are anchored at their right end and the amounts at their left, both at x 38, so the
// two columns meet there however long the numbers are. The space before each amount makes the gap.
void PopupScene::initPopupGameOver() {
    initContainerPopup();
    mContainer->addChild(banner(0.6f, 0.75f), 0);
    mContainer->addChild(text("Game Over", 48, {0, 80}), 2);
    mContainer->addChild(text("Your Score :", 31, {38, 20}, {1, 0.5f}), 2);
    mContainer->addChild(text(" " + dollars(GameScene::mScoreGame), 31, {38, 20}, {0, 0.5f}), 2);
    mContainer->addChild(text("Goal Money :", 31, {38, -25}, {1, 0.5f}), 2);
    const int goal = LevelGame::getGoalMoneyWithLevel(GameScene::mIndexLevelGame);
    mContainer->addChild(text(" " + dollars(goal), 31, {38, -25}, {0, 0.5f}), 2);
    addButton(mContainer, "Menu Game", 27, {0, -85}, [this](eng::Ref*) { callbackMenuScene(); });
}

void PopupScene::initPopupWinGame() {
    initContainerPopup();
    mContainer->addChild(banner(0.6f, 0.6f), 0);
    mContainer->addChild(text("Win Game", 48, {0, 45}), 2);
    eng::Label* score = text("Your Score : " + dollars(GameScene::mScoreGame), 30, {0, -20});
    mContainer->addChild(score, 2);
    countScoreUp(score, GameScene::mScoreGame);
    // The play scene stores the high score after it has made this screen, so the stored one
    // is still the best before this game.
    if (GameScene::mScoreGame > stored::readSetting(stored::kHighScore)) {
        eng::Label* best = text("New best", 30, {0, -62});
        best->setTextColor(kBestColor);
        // Kept almost invisible until the count has finished. It then grows for half a second and
        // is fully shown from 1.5 seconds on, a second before the menu takes over.
        best->setScale(0.01f);
        best->runAction(eng::Sequence::create(
            {eng::DelayTime::create(kCountSeconds),
             eng::EaseElasticOut::create(eng::ScaleTo::create(0.5f, 1.0f), 0.4f)}));
        mContainer->addChild(best, 2);
    }
    addShowerOfTreasure();
}

// Replaces the label's text on each frame with the share of the score that matches the time
// passed. A score of 500 shows $125 after a quarter of a second.
void PopupScene::countScoreUp(eng::Label* label, int score) {
    // Shared, so that the running total lives on between calls and in any copy made of the
    // callback.
    auto elapsed = std::make_shared<float>(0.0f);
    label->setString("Your Score : " + dollars(0));
    label->schedule(
        [label, score, elapsed](float dt) {
            *elapsed += dt;
            // A frame can overshoot the end; the clamp makes the last text exactly the score and
            // not more.
            const float done = std::min(1.0f, *elapsed / kCountSeconds);
            label->setString("Your Score : " +
                             dollars(static_cast<int>(std::lround(score * done))));
            if (done >= 1.0f) {
                // The name must be the one given to schedule() below, or the count would go on
                // running.
                label->unschedule("count-up");
            }
        },
        0.0f, "count-up");
}

// Over the background and under the banner, which is drawn after its z order is raised.
void PopupScene::addShowerOfTreasure() {
    eng::Node* shower = eng::Node::create();
    addChild(shower, 0);
    mContainer->setLocalZOrder(1);
    for (const FallingTreasure& piece : kShower) {
        eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(
            piece.diamond ? asset::frame::kDiamond : asset::frame::kGoldNormal);
        sprite->setScale(piece.diamond ? 0.75f : 0.55f);
        sprite->setPosition(piece.x, kShowerTop);
        shower->addChild(sprite);
        // Falling and turning are two sequences running side by side with the same delay and
        // length. The fall speeds up while the turn is even. The piece at 110 waits 0.35 seconds
        // and then falls in 1.6 to (95, -50).
        sprite->runAction(
            eng::Sequence::create({eng::DelayTime::create(piece.delay),
                                   eng::EaseSineIn::create(eng::MoveTo::create(
                                       piece.seconds, {piece.x + piece.drift, kShowerBottom}))}));
        sprite->runAction(
            eng::Sequence::create({eng::DelayTime::create(piece.delay),
                                   eng::RotateTo::create(piece.seconds, piece.turn)}));
    }
}

// Does nothing for the passed level and for game over, which stay until their button is pressed.
void PopupScene::finishedActionContainer() {
    eng::Director& director = eng::Director::getInstance();
    if (mKind == kPopupGoalMoney) {
        // The old play scene's instance is let go before createScene() makes the next one. A goal
        // screen that does not come from the shop starts the level with default Boosts.
        GameScene::clearInstance();
        director.replaceScene(GameScene::createScene(mIsFromShop ? mBoughtInShop : Boosts{}), 0.5f);
    } else if (mKind == kPopupWinGame) {
        callbackMenuScene();
    }
}

void PopupScene::callbackMenuScene() {
    eng::Director::getInstance().replaceScene(MenuScene::scene(), 0.5f);
}

void PopupScene::callbackShopScene() {
    eng::Director::getInstance().replaceScene(ShopScene::scene(), 0.5f);
}

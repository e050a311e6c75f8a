// The shop between levels. In order:
//   1. The goods' table (frame, place, price, description) and small helpers (namespace).
//   2. Making the scene and its parts: goods, prices, the offer, the seller, the counters,
//      the next-level button (scene to initButtonNextLevel).
//   3. The ad; the selection's look: lifting a good, showing a purchase (loadShowAd to
//      initTextIntroduceItem).
//   4. Entering and leaving; taps and keys choose and buy (onEnter to goodAt).
//   5. Buying: paying, the five goods, the counters (buyGood to setTextCountBomeGame).
//   6. Leaving for the next level with the boosts bought (callbackNextLevel).
//   7. Read access for the automation and the tests (getPrice to indexOf).
#include "shop/ShopScene.h"

#include "app/AssetNames.h"
#include "engine/ActionEase.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Random.h"
#include "gameplay/GameScene.h"
#include "platform/MAdGame.h"
#include "ui/Controls.h"
#include "ui/MButton.h"
#include "ui/PopupGame.h"
#include "ui/PopupScene.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>

namespace {

// The row order is the goods' numbering: indexOf turns number n into row n - 1, and mSpriteGoods,
// mLabelPrices and mPrices share that index. A row missing from kGoods would be filled with zeros,
// giving a null frame name and a zero priceSpread.
struct Good {
    const char* frame;
    eng::Vec2 position;
    std::int32_t basePrice;
    // Must be above zero, since initPrices takes a remainder by it. Dynamite, with 73 and 550,
    // costs from 73 to 622 for draws of zero or more.
    std::int32_t priceSpread; // the price is basePrice + r mod priceSpread
    float priceLabelX;
    const char* description;
};

// Dynamite has to stay the first row: initOffer leaves it out by starting at row 1.
constexpr std::array<Good, ShopScene::kGoodCount> kGoods = {{
    {asset::frame::kDynamite,
     {125, 260},
     73,
     550,
     105,
     "After you have grabbed onto something with your claw, touch dynamite area to throw a "
     "piece of dynamite at it and blow it up"},
    {asset::frame::kStrengthDrink,
     {228, 252},
     125,
     450,
     226,
     "Strength drink. The Miner will reel up objects a little faster on the next level. The "
     "drink only lasts for one level."},
    {asset::frame::kLuckyClover,
     {340, 260},
     51,
     150,
     335,
     "Lucky Clover. This will increase the chances of getting something good out of the grab "
     "bags on the next level. This is only good for one level."},
    {asset::frame::kRockCollectorsBook,
     {465, 255},
     33,
     120,
     456,
     "Rock Collectors book. Rocks will be worth three times as much money on the next level. "
     "This is only good for one level."},
    {asset::frame::kDiamondPolish,
     {605, 260},
     295,
     838,
     605,
     "Diamond Polish. Durring the next level diamonds will be worth more money. Only good for "
     "one level."},
}};

constexpr float kPriceLabelY = 157;
// The money runs from here towards the screen's right edge, and is drawn smaller when a
// large amount would come nearer to it than the margin.
constexpr eng::Vec2 kMoneyPosition = {857, 620};
constexpr float kDesignWidth = 960;
constexpr float kScreenMargin = 8;
constexpr float kLiftSelected = 10.0f;
constexpr float kGlowSize = 1.6f; // the light's width over the picked good's
constexpr eng::Color3B kDimmed = {200, 200, 200};
// As long as a coin's move and fade together, 0.25 s each, so the flight and the burst of a
// purchase end at the same time.
constexpr float kFlightSeconds = 0.5f;
constexpr float kBurstSeconds = 0.25f;
constexpr eng::Vec2 kCountersPoint = {820, 620};
// Where the coins of a purchase burst to, from the good's place.
constexpr eng::Vec2 kCoinBurst[] = {
    {-46, 20}, {-30, 44}, {0, 54}, {30, 44}, {46, 20}, {-22, 66}, {22, 66},
};
constexpr int kPriorityKeyListener = -20;
constexpr int kPriorityButton = -1000;
constexpr float kFadeToGoalScreen = 0.35f;
constexpr float kDelayHideAd = 0.1f;
constexpr eng::Color4B kCaptionColor = {41, 50, 33, 255};
constexpr eng::Color4B kBlack = {0, 0, 0, 255};

// The desk and the texts share the value 2, so the order of adding decides between them: initScene
// adds the desk first, and the prices and the description are drawn over it. The seller, one
// lower, stands behind the desk.
enum ZOrder { kZBackground = 0, kZSeller = 1, kZDesk = 2, kZText = 2, kZGood = 3, kZCaption = 4 };

// The anchor says which point of the label lies on `position`. With {0, 1} it is the top left
// corner, so a wrapped text grows downwards; with {0, 0.5} it is the left end, so a longer number
// grows to the right.
eng::Label* text(const std::string& content, float size, eng::Vec2 anchor, eng::Vec2 position,
                 float wrapWidth = 0) {
    eng::Label* label = eng::Label::createWithTTF(content, asset::font::kUi, size, wrapWidth);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    return label;
}

eng::Sprite* frame(const char* name, eng::Vec2 position, float scale = 1.0f) {
    eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
    sprite->setPosition(position);
    sprite->setScale(scale);
    return sprite;
}

std::string formatted(const char* prefix, std::int32_t value) {
    return prefix + std::to_string(value);
}

} // namespace

eng::Scene* ShopScene::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(create());
    return scene;
}

ShopScene* ShopScene::create() {
    ShopScene* layer = eng::makeAutoreleased<ShopScene>();
    layer->initScene();
    // The callback holds the bare layer pointer, so the timer belongs on the layer itself and must
    // not be moved to an object that can outlive it.
    layer->scheduleOnce([layer](float dt) { layer->loadShowAd(dt); }, kDelayHideAd, "loadShowAd");
    return layer;
}

ShopScene::ShopScene() = default;

ShopScene::~ShopScene() = default;

// The order of the steps matters. The price labels need the drawn prices, and initOffer needs the
// goods and the labels made and still hidden, because it collects them as candidates and then
// shows the ones it picks.
void ShopScene::initScene() {
    eng::Sprite* background = eng::Sprite::create(asset::picture::kShopBackground);
    background->setPosition(480, 320);
    addChild(background, kZBackground);

    eng::Sprite* desk = eng::Sprite::createWithSpriteFrameName(asset::frame::kDesk);
    // Half its own height up, so that the desk, centred on its position, rests on the bottom edge.
    desk->setPosition(480, desk->getContentSize().height / 2);
    addChild(desk, kZDesk);

    initGoods();
    initPrices();
    for (std::size_t i = 0; i < kGoods.size(); ++i) {
        mLabelPrices[i] = text(formatted("$", mPrices[i]), 21, {0.5f, 0.5f},
                               {kGoods[i].priceLabelX, kPriceLabelY});
        mLabelPrices[i]->setVisible(false);
        addChild(mLabelPrices[i], kZText);
    }
    initOffer();
    initSellerAndTexts();
    initCounters();
    initButtonNextLevel();
}

void ShopScene::initGoods() {
    // Behind the goods: added first at their z order.
    mSpriteGlow = frame(asset::frame::kGoodGlow, {0, 0});
    mSpriteGlow->setVisible(false);
    addChild(mSpriteGlow, kZGood);
    for (std::size_t i = 0; i < kGoods.size(); ++i) {
        mSpriteGoods[i] = frame(kGoods[i].frame, kGoods[i].position);
        mSpriteGoods[i]->setVisible(false);
        addChild(mSpriteGoods[i], kZGood);
    }
}

void ShopScene::initPrices() {
    for (std::size_t i = 0; i < kGoods.size(); ++i) {
        // A price is drawn for all five goods, offered or not, so this step takes the same number
        // of draws from the shared generator at every visit, before initOffer takes its own.
        mPrices[i] = kGoods[i].basePrice + eng::Random::next() % kGoods[i].priceSpread;
    }
}

void ShopScene::initOffer() {
    // Dynamite leaves the candidates once the stock is full, so a purchase tops it up to 4 at
    // most.
    const bool offersDynamite = GameScene::mCountBombGame < kCountBombNoOffer;
    for (std::size_t i = offersDynamite ? 0 : 1; i < kGoods.size(); ++i) {
        // Both lists are filled in step, so one pick finds a good and its price label. A pick is
        // not a row of kGoods: without dynamite, pick 0 is the strength drink in row 1.
        mArrCandidateSprites.pushBack(mSpriteGoods[i]);
        mArrCandidateLabels.pushBack(mLabelPrices[i]);
    }
    const int candidates = static_cast<int>(mArrCandidateSprites.size());
    // From one good up to all the candidates, for draws of zero or more. With five candidates a
    // draw of 7 gives 1 + 7 % 5 = 3 goods.
    const int count = 1 + eng::Random::next() % candidates;
    for (int offered = 0; offered < count; ++offered) {
        std::size_t pick = 0;
        // Being visible is what marks a good as offered already, so a repeated pick is drawn
        // again. The loop can end because count is at most candidates, which leaves a hidden one
        // for every round. Were a good shown before this point, the last rounds could find none
        // and run forever.
        do {
            pick = static_cast<std::size_t>(eng::Random::next() % candidates);
        } while (mArrCandidateSprites[pick]->isVisible());
        mArrCandidateSprites[pick]->setVisible(true);
        mArrCandidateLabels[pick]->setVisible(true);
    }
}

void ShopScene::initSellerAndTexts() {
    addChild(frame(asset::frame::kShopSeller, {785, 327}), kZSeller);
    addChild(frame(asset::frame::kShopTalkBanner, {400, 460}), kZSeller);

    eng::Label* instruction = text("Double click on the items you want to buy. Click on <Next "
                                   "level> when you ready to go on.",
                                   23, {0, 1}, {80, 513}, 650);
    instruction->setTextColor(kBlack);
    addChild(instruction, kZText);

    // Starts empty. tapGood fills it through initTextIntroduceItem, and a purchase or a tap beside
    // the goods empties it again.
    mLabelDescription = text("", 23, {0, 1}, {80, 100}, 770);
    addChild(mLabelDescription, kZText);
}

void ShopScene::initCounters() {
    // Anchored at its right end, so a level of more digits grows to the left, away from the
    // dynamite picture at 750.
    addChild(text(formatted("Level: ", GameScene::mIndexLevelGame), 26, {1, 0.5f}, {709.5f, 620}),
             kZText);
    addChild(frame(asset::frame::kDynamite, {750, 621}, 0.3f), kZText);
    mLabelCountBomb = text(formatted("x ", GameScene::mCountBombGame), 26, {0, 0.5f}, {761, 620});
    addChild(mLabelCountBomb, kZText);
    addChild(frame(asset::frame::kGoldBig, {838, 621}, 0.32f), kZText);
    mLabelScore = text(formatted(": ", GameScene::mScoreGame), 26, {0, 0.5f}, kMoneyPosition);
    // Leaves 960 - 8 - 857 = 95 units for the money, sign and digits together.
    mLabelScore->setMaxWidth(kDesignWidth - kScreenMargin - kMoneyPosition.x);
    addChild(mLabelScore, kZText);
}

void ShopScene::initButtonNextLevel() {
    const eng::Vec2 position = {855, 513};
    MButton* button = MButton::create({.frameNormal = asset::frame::kButton,
                                       .frameTouch = asset::frame::kButtonPressed,
                                       .scaleNormal = {0.7f, 0.9f},
                                       .scaleTouch = {0.702f, 0.906f},
                                       .priority = kPriorityButton,
                                       .callback = [this](eng::Ref*) {
                                           callbackNextLevel();
                                       }});
    button->setPosition(position);
    addChild(button, kZGood);
    // The caption is a child of the layer, not of the button, so it keeps its size when the button
    // changes scale under a touch. It needs the higher z order to be seen over the button.
    eng::Label* caption = text("Next Level", 25, {0.5f, 0.5f}, position);
    caption->setTextColor(kCaptionColor);
    addChild(caption, kZCaption);
}

void ShopScene::loadShowAd(float) {
    MAdGame::getInstance()->hideAdBanner();
}

// Reads neither scale nor anchor, the two things liftSelected changes, so the second tap meets the
// same area as the first. A sprite of 80 by 60 at (125, 260) gives a rectangle from (85, 230) to
// (165, 290).
eng::Rect ShopScene::getRectSprite(const eng::Sprite* sprite) const {
    const eng::Size size = sprite->getContentSize();
    return {sprite->getPositionX() - size.width / 2, sprite->getPositionY() - size.height / 2,
            size.width, size.height};
}

// Undoes what liftSelected sets, on every good, so it need not know which one was picked. It has
// to run before a new lift: otherwise the good picked before would stay enlarged, and the new one,
// dimmed until now, would stay dim, as liftSelected does not touch the colour of its own good.
void ShopScene::scaleTotalSpriteToInitial() {
    for (eng::Sprite* sprite : mSpriteGoods) {
        sprite->setScale(1.0f);
        sprite->setAnchorPoint({0.5f, 0.5f});
        sprite->setColor({255, 255, 255});
    }
    mSpriteGlow->setVisible(false);
}

// The picked good grows from a point below its centre, so its foot rises off the desk by
// kLiftSelected instead of sinking into it, and the others dim a little so it stands out.
// Only the drawing moves: the good's place, and so where a tap finds it, stay.
void ShopScene::liftSelected(eng::Sprite& good) {
    // A good 100 high gets the anchor 40 / 115, about 0.35. Its foot is then drawn 40 below its
    // position instead of 50, which is the rise of 10. Without a height the anchor is left alone,
    // as the division would be by zero.
    const float height = good.getContentSize().height;
    if (height > 0) {
        good.setAnchorPoint({0.5f, (height / 2 - kLiftSelected) / (height * kScaleSelected)});
    }
    good.setScale(kScaleSelected);
    // The light sits behind the good's drawn middle, a little larger than it.
    const eng::Size face = good.getContentSize();
    // The distance from the anchor to the middle of the enlarged picture. For the good 100 high it
    // is 57.5 - 40 = 17.5 above its position. It reads the anchor, so it must come after the
    // anchor is set.
    const float drawnMiddle = (0.5f - good.getAnchorPoint().y) * face.height * kScaleSelected;
    mSpriteGlow->setPosition(good.getPositionX(), good.getPositionY() + drawnMiddle);
    // The longer side counts, so the light also reaches past a tall, narrow good. A good 100 wide
    // and 80 high with a light 200 wide gives 100 * 1.15 * 1.6 / 200 = 0.92.
    mSpriteGlow->setScale(std::max(face.width, face.height) * kScaleSelected * kGlowSize /
                          mSpriteGlow->getContentSize().width);
    // A light without a width stays hidden, since the scale above was divided by that width.
    mSpriteGlow->setVisible(mSpriteGlow->getContentSize().width > 0);
    for (eng::Sprite* other : mSpriteGoods) {
        if (other != &good) {
            other->setColor(kDimmed);
        }
    }
}

// A copy of the bought good flies up to the counters and shrinks away while coins burst
// from where it stood; the good itself is gone from the desk at once.
void ShopScene::showPurchase(const eng::Sprite& good) {
    eng::Sprite* flyer = eng::Sprite::createWithSpriteFrameName(good.getFrameName());
    flyer->setPosition(good.getPosition());
    // Takes over the good's present scale, so a lifted good starts its flight at the enlarged size
    // without a jump.
    flyer->setScale(good.getScaleX());
    addChild(flyer, kZCaption);
    flyer->runAction(eng::Sequence::create(
        {eng::EaseSineIn::create(eng::MoveTo::create(kFlightSeconds, kCountersPoint)),
         eng::CallFunc::create([flyer] { flyer->removeFromParent(); })}));
    // Runs beside the sequence above for the same time, so the copy reaches its smallest size just
    // as it is removed.
    flyer->runAction(eng::ScaleTo::create(kFlightSeconds, 0.2f));
    for (const eng::Vec2& spark : kCoinBurst) {
        eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName(asset::frame::kGoldNormal);
        coin->setPosition(good.getPosition());
        coin->setScale(0.3f);
        addChild(coin, kZCaption);
        // One step after the other: the coin first reaches its place in the burst, then fades out
        // there, and is removed once it can no longer be seen.
        coin->runAction(
            eng::Sequence::create({eng::MoveTo::create(kBurstSeconds, good.getPosition() + spark),
                                   eng::FadeTo::create(kBurstSeconds, 0),
                                   eng::CallFunc::create([coin] { coin->removeFromParent(); })}));
    }
}

// Reads mSelection, so tapGood sets that first. The test must come before indexOf, which does not
// accept kNoSelection.
void ShopScene::initTextIntroduceItem() {
    mLabelDescription->setString(
        mSelection == kNoSelection ? "" : kGoods[indexOf(mSelection)].description);
}

void ShopScene::onEnter() {
    eng::Layer::onEnter();
    eng::EventDispatcher& dispatcher = eng::Director::getInstance().getEventDispatcher();
    // At scene-graph priority, so the buttons and any dialog over the shop are asked first.
    eng::EventListenerTouchOneByOne* touch = eng::EventListenerTouchOneByOne::create();
    touch->setSwallowTouches(true);
    touch->onTouchBegan = [this](eng::Touch* t, eng::Event* e) {
        return onTouchBegan(t, e);
    };
    touch->onTouchEnded = [this](eng::Touch* t, eng::Event* e) {
        onTouchEnded(t, e);
    };
    dispatcher.addEventListenerWithSceneGraphPriority(touch, this);
    mKeyListener = eng::EventListenerKeyboard::create();
    mKeyListener->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) {
        onKeyReleased(k, e);
    };
    // Registered with a number instead of a node, unlike the touch listener above. The member
    // keeps hold of it so that onExit can take it out; its callback captures this layer, so it
    // must not stay registered beyond the layer's life.
    dispatcher.addEventListenerWithFixedPriority(mKeyListener.get(), kPriorityKeyListener);
}

void ShopScene::onExit() {
    eng::Director::getInstance().getEventDispatcher().removeEventListener(mKeyListener.get());
    mKeyListener.reset();
    eng::Layer::onExit();
}

// Acts on the press, not the release. The goods are children of this layer, so the touch is
// brought into the layer's coordinates before it is compared with their places.
bool ShopScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    tapGood(goodAt(convertToNodeSpace(touch->getLocation())));
    return true;
}

// Tapping good 3, then 4, then 4 again picks up the clover, moves the pick to the rock book and
// buys the book. A tap beside the goods in between would drop the pick, and the next tap on the
// book would only pick it up again.
void ShopScene::tapGood(std::int32_t tapped) {
    if (tapped != kNoSelection && tapped == mSelection) {
        // Cleared before paying, whether or not the money suffices, so a further tap on a good
        // that could not be paid for picks it up again instead of trying to buy at once.
        mSelection = kNoSelection;
        buyGood(tapped);
    } else if (tapped != kNoSelection) {
        mSelection = tapped;
        scaleTotalSpriteToInitial();
        liftSelected(*mSpriteGoods[indexOf(tapped)]);
        initTextIntroduceItem();
    } else {
        mSelection = kNoSelection;
        scaleTotalSpriteToInitial();
        mLabelDescription->setString("");
    }
}

void ShopScene::onTouchEnded(eng::Touch*, eng::Event*) {}

void ShopScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (!means(key, Control::Back)) {
        return;
    }
    // While a dialog is open, Back goes to that dialog and this branch returns, so a second one is
    // not stacked on it. A dialog that has not finished appearing ignores the key.
    if (eng::Node* open = getChildByTag(PopupGame::kTagPopupGame)) {
        auto* dialog = dynamic_cast<PopupGame*>(open);
        if (dialog && dialog->isFinishedShow()) {
            dialog->hidePopupGame();
        }
        return;
    }
    addChild(PopupGame::create(kPopupExitShopGame));
}

// Hidden goods, not offered or already sold, are passed over, so a tap on an empty place counts as
// one beside the goods. Where two areas overlap, the lower number wins.
std::int32_t ShopScene::goodAt(eng::Vec2 point) const {
    for (std::int32_t good = 1; good <= kGoodCount; ++good) {
        const eng::Sprite* sprite = mSpriteGoods[indexOf(good)];
        if (sprite->isVisible() && getRectSprite(sprite).containsPoint(point)) {
            return good;
        }
    }
    return kNoSelection;
}

// Expects a number from 1 to 5; tapGood sees to it that kNoSelection does not get here.
void ShopScene::buyGood(std::int32_t good) {
    switch (good) {
    case kGoodDynamite:
        buyBomb();
        break;
    case kGoodStrengthDrink:
        buyStrenghtDrink();
        break;
    case kGoodLuckyClover:
        buyLuckyClover();
        break;
    case kGoodRockBook:
        buyBookRock();
        break;
    case kGoodDiamondPolish:
        buyIncreaseDiamond();
        break;
    default:
        assert(false && "goods are numbered 1 to 5");
    }
}

// Checks the money alone, not whether the good is still on the desk. Taps meet that condition
// through goodAt, which finds only shown goods; another caller has to check it with isGoodShown
// first.
bool ShopScene::payFor(std::int32_t good) {
    const std::size_t i = indexOf(good);
    // Money equal to the price is enough: 300 buys a good at 300 and leaves 0, while 299 is
    // refused. A purchase therefore cannot take the money below zero.
    if (GameScene::mScoreGame < mPrices[i]) {
        return false;
    }
    GameScene::mScoreGame -= mPrices[i];
    // Dynamite takes effect here, in the game-wide count, and so leaves no mark in mBought. The
    // count is raised before its label is written anew.
    if (good == kGoodDynamite) {
        ++GameScene::mCountBombGame;
        setTextCountBomeGame();
    }
    setTextLabelScoreGame();
    showPurchase(*mSpriteGoods[i]);
    mSpriteGoods[i]->setVisible(false);
    mSpriteGlow->setVisible(false);
    mLabelPrices[i]->setVisible(false);
    mLabelDescription->setString("");
    return true;
}

// The result can be ignored, as payFor has already added the stick if the money was there.
void ShopScene::buyBomb() {
    payFor(kGoodDynamite);
}

// Like the three boosts below, it is marked only after payFor has succeeded, so a refused purchase
// does not reach the next level through mBought.
void ShopScene::buyStrenghtDrink() {
    if (payFor(kGoodStrengthDrink)) {
        mBought.strengthDrink = true;
    }
}

void ShopScene::buyLuckyClover() {
    if (payFor(kGoodLuckyClover)) {
        mBought.luckyClover = true;
    }
}

void ShopScene::buyBookRock() {
    if (payFor(kGoodRockBook)) {
        mBought.rockBook = true;
    }
}

void ShopScene::buyIncreaseDiamond() {
    if (payFor(kGoodDiamondPolish)) {
        mBought.diamondPolish = true;
    }
}

// payFor comes here after taking the money, so the sound goes with a completed purchase and a
// refused one stays silent.
void ShopScene::setTextLabelScoreGame() {
    mLabelScore->setString(formatted(": ", GameScene::mScoreGame));
    eng::AudioEngine::getInstance().playEffect(asset::sound::kScore1, false, 1.0f, 0.0f, 1.0f);
}

void ShopScene::setTextCountBomeGame() {
    mLabelCountBomb->setString(formatted("x ", GameScene::mCountBombGame));
}

// The level goes up before the next scene is made, so whatever reads mIndexLevelGame while that
// scene is built finds the coming level. mBought is handed over here because it belongs to this
// layer, unlike the money and the sticks, which are game-wide.
void ShopScene::callbackNextLevel() {
    ++GameScene::mIndexLevelGame;
    eng::Director::getInstance().replaceScene(PopupScene::sceneFromShop(mBought),
                                              kFadeToGoalScreen);
}

std::int32_t ShopScene::getPrice(std::int32_t good) const {
    return mPrices[indexOf(good)];
}

bool ShopScene::isGoodShown(std::int32_t good) const {
    return mSpriteGoods[indexOf(good)]->isVisible();
}

eng::Sprite* ShopScene::getGoodSprite(std::int32_t good) const {
    return mSpriteGoods[indexOf(good)];
}

eng::Label* ShopScene::getPriceLabel(std::int32_t good) const {
    return mLabelPrices[indexOf(good)];
}

// The one place where a good's number becomes an array index. Without asserts, kNoSelection would
// turn into a huge index far outside the arrays, so callers must rule it out beforehand.
std::size_t ShopScene::indexOf(std::int32_t good) {
    assert(good >= 1 && good <= kGoodCount && "goods are numbered 1 to 5");
    return static_cast<std::size_t>(good - 1);
}

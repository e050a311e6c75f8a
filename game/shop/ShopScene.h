// ShopScene: the between-levels shop. A seller behind a desk offers one to five goods, each
// at a price drawn anew for the visit: a stick of dynamite and four one-level boosts. The
// first tap on a good picks it up, the second buys it with the money earned so far; "Next
// Level" leaves for the goal screen of the next level with the boosts bought. Reached from
// the next-level cut-scene and by resuming a game saved at the shop.
//
// Works on the game-wide values of GameScene: mIndexLevelGame (the level just finished,
// raised only by "Next Level"), mScoreGame (lowered by purchases) and mCountBombGame
// (raised by a dynamite purchase). A layer is built fresh for every visit and lives until
// its scene is replaced. Main thread only.
#pragma once

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "engine/RefVector.h"
#include "engine/Sprite.h"
#include "gameplay/Boosts.h"

#include <array>
#include <cstdint>

class ShopScene : public eng::Layer {
public:
    // Goods are numbered 1 to 5 in this order; the number is also the selection's value.
    static constexpr std::int32_t kGoodDynamite = 1;
    static constexpr std::int32_t kGoodStrengthDrink = 2;
    static constexpr std::int32_t kGoodLuckyClover = 3;
    static constexpr std::int32_t kGoodRockBook = 4;
    static constexpr std::int32_t kGoodDiamondPolish = 5;
    static constexpr std::int32_t kGoodCount = 5;
    static constexpr std::int32_t kNoSelection = -1;
    // With this many sticks or more, dynamite is not offered.
    static constexpr std::int32_t kCountBombNoOffer = 4;
    // The picked-up good grows to this; its hit area does not.
    static constexpr float kScaleSelected = 1.15f;

    // A new scene holding a new shop. Callers wrap it in a 0.5 s fade.
    static eng::Scene* scene();
    // A new shop layer, handed to automatic release; hides the ad banner 0.1 s after it
    // starts running.
    static ShopScene* create();

    ShopScene();
    ~ShopScene() override;
    const char* typeName() const override { return "ShopScene"; }

    // Builds the screen and draws the prices, then the offer, from the shared generator.
    void initScene();
    void loadShowAd(float dt);
    // The hit area of a good: its unscaled content size centred on its position.
    eng::Rect getRectSprite(const eng::Sprite* sprite) const;
    void scaleTotalSpriteToInitial();
    // Shows the selected good's description, or nothing when no good is selected.
    void initTextIntroduceItem();
    void buyBomb();
    void buyStrenghtDrink();
    void buyLuckyClover();
    void buyBookRock();
    void buyIncreaseDiamond();
    // Refreshes the money label and plays the till sound.
    void setTextLabelScoreGame();
    void setTextCountBomeGame();
    // Raises the level and leaves for the goal screen with the boosts bought.
    void callbackNextLevel();
    // The tap step of the desk for a tap on `good` (kNoSelection: beside every good): the
    // first tap picks a good up, a second one on the same good buys it. The focus ring's
    // Enter comes here too.
    void tapGood(std::int32_t good);

    void onEnter() override;
    void onExit() override;

    // Read access for the automation reports and the tests; `good` is 1 to 5.
    std::int32_t getPrice(std::int32_t good) const;
    // Offered and not bought yet.
    bool isGoodShown(std::int32_t good) const;
    eng::Sprite* getGoodSprite(std::int32_t good) const;
    eng::Label* getPriceLabel(std::int32_t good) const;
    std::int32_t getSelection() const { return mSelection; }
    eng::Label* getDescriptionLabel() const { return mLabelDescription; }
    // The goods bought here for the coming level (the bag's drink is never among them).
    const Boosts& getBought() const { return mBought; }
    bool isStrengthDrink() const { return mBought.strengthDrink; }
    bool isLuckyClover() const { return mBought.luckyClover; }
    bool isRockBook() const { return mBought.rockBook; }
    bool isDiamondPolish() const { return mBought.diamondPolish; }

private:
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event);

    void initGoods();
    void initPrices();
    void initOffer();
    void initSellerAndTexts();
    void initCounters();
    void initButtonNextLevel();
    // The good whose shown sprite holds `point`, testing 1 to 5 in order, or kNoSelection.
    std::int32_t goodAt(eng::Vec2 point) const;
    void buyGood(std::int32_t good);
    // Pays for `good` and takes it off the desk; false (and nothing changes) when the
    // money does not reach its price.
    bool payFor(std::int32_t good);
    static std::size_t indexOf(std::int32_t good);
    void liftSelected(eng::Sprite& good);
    void showPurchase(const eng::Sprite& good);

    eng::RefPtr<eng::EventListenerKeyboard> mKeyListener;
    std::array<eng::Sprite*, kGoodCount> mSpriteGoods{};
    eng::Sprite* mSpriteGlow = nullptr;
    std::array<eng::Label*, kGoodCount> mLabelPrices{};
    eng::Label* mLabelCountBomb = nullptr;
    eng::Label* mLabelScore = nullptr;
    eng::RefVector<eng::Sprite> mArrCandidateSprites;
    eng::RefVector<eng::Label> mArrCandidateLabels;
    std::array<std::int32_t, kGoodCount> mPrices{};
    Boosts mBought;
    std::int32_t mSelection = kNoSelection;
    eng::Label* mLabelDescription = nullptr;
};

// The between-levels shop played through the headless game on the asset package: the drawn
// prices and offer, picking up and buying goods, the hit areas, the Back key's dialog and
// the way out to the next level with the boosts bought, and the counters along the top.
#include "shop/ShopScene.h"

#include "GameFixture.h"
#include "StandInText.h"
#include "automation/AutomationReport.h"
#include "engine/Random.h"
#include "ui/PopupGame.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// Drives the shop with scripted taps and keys and checks both what it shows and the static game
// state it changes. The expected prices and offer come from replaying the shop's random draw from
// the same seed, so a change in the order of its draws breaks these tests. The fixture sets level,
// money and dynamite first, seeds the generator, shows the shop and waits out the fade; the tap
// helpers then look the shop up again on each use. Later tests follow the Back dialog and the way
// through the goal screen into play.
constexpr int kGoods = ShopScene::kGoodCount;
// Covers all five goods at their dearest: by the tables in drawFromSeed the highest prices are
// 622, 574, 200, 152 and 1132, which is 2680 together.
constexpr int kRich = 100000;
const eng::Vec2 kNextLevelButton = {855, 513};
// Has to stay clear of every good's hit area, since a tap here stands for a tap on nothing.
const eng::Vec2 kEmptySpace = {700, 200};

// What one visit draws from the shared generator: five prices in table order, then the
// number of goods and the goods themselves.
struct Draw {
    // Both arrays count from 0 while goods are numbered from 1, so good 5 is found at index 4.
    std::array<int, kGoods> prices{};
    std::array<bool, kGoods> shown{};
};

// Replays the shop's draw without building a shop, taking numbers in the same order: five prices,
// the count, then the picks. It reseeds the shared generator and leaves it advanced, so a caller
// must seed again before creating the shop it wants to compare.
Draw drawFromSeed(std::uint32_t seed, int dynamite) {
    constexpr int kBase[kGoods] = {73, 125, 51, 33, 295};
    constexpr int kSpread[kGoods] = {550, 450, 150, 120, 838};
    eng::Random::seed(seed);
    Draw draw;
    for (int i = 0; i < kGoods; ++i) {
        // A price runs from its base to base + spread - 1 for non-negative draws: the first good
        // costs 73 to 622, the last 295 to 1132.
        draw.prices[i] = kBase[i] + eng::Random::next() % kSpread[i];
    }
    // With four or more dynamite, index 0 drops out of the draw: first is 1, candidates is 4, and
    // the picks fall on 1 to 4. Otherwise all five indices can come up.
    const int first = dynamite >= 4 ? 1 : 0;
    const int candidates = kGoods - first;
    const int count = 1 + eng::Random::next() % candidates;
    for (int offered = 0; offered < count; ++offered) {
        int pick = 0;
        do {
            // A good already picked is drawn again, and each retry uses up a number. The loop can
            // end because count is never larger than candidates, so an unpicked good is left for
            // every round.
            pick = first + eng::Random::next() % candidates;
        } while (draw.shown[pick]);
        draw.shown[pick] = true;
    }
    return draw;
}

// A seed whose visit offers all five goods with dynamite on sale.
std::uint32_t seedOfferingAll() {
    // Tries seeds upwards from 1 and so returns the same lowest match on every call. The search
    // has no upper limit: it relies on some seed drawing a count of five.
    for (std::uint32_t seed = 1;; ++seed) {
        const Draw draw = drawFromSeed(seed, 0);
        if (std::count(draw.shown.begin(), draw.shown.end(), true) == kGoods) {
            return seed;
        }
    }
}

// Fixture that puts the shop on screen in a chosen state and turns goods into taps. Each helper
// goes through the running scene, so none of them holds a pointer to a shop that has been
// replaced.
class ShopSceneTest : public GameTest {
protected:
    ShopSceneTest()
        : GameTest({.needsPackage = "the shop measures its goods on the asset package"}) {}

    // Shows the shop after `level` with the given money and dynamite, every good on the desk
    // unless `seed` picks another draw, and waits for the fade to end.
    void openShop(int level, int money, int dynamite, std::uint32_t seed = seedOfferingAll()) {
        // The three values are set before the scene is built because the draw depends on the
        // dynamite held.
        GameScene::mIndexLevelGame = level;
        GameScene::mScoreGame = money;
        GameScene::mCountBombGame = dynamite;
        // As at the end of a passed level: the play layer is gone.
        GameScene::clearInstance();
        // Must come right before the scene is created. The default seed argument is worked out by
        // drawFromSeed, which has already moved the generator on by the time the body runs.
        eng::Random::seed(seed);
        eng::Director::getInstance().replaceScene(ShopScene::scene(), 0.5f);
        // The 0.5 s fade takes 30 frames at 60 a second; one more sees it finished.
        run("frames 31\n");
        // A fatal assertion leaves this helper but not the test that called it, so the test goes
        // on after a failure here.
        ASSERT_FALSE(eng::Director::getInstance().isInTransition());
    }
    ShopScene& shop() {
        if (auto* layer =
                eng::Director::getInstance().getRunningScene()->getChildOfType<ShopScene>()) {
            return *layer;
        }
        // Throwing lets the function return a reference and makes a wrong screen fail with a
        // message instead of a null dereference.
        throw std::runtime_error("the running scene is not the shop");
    }
    void tapAt(eng::Vec2 point) {
        std::ostringstream script;
        script << "tap " << point.x << ' ' << point.y << "\nframes 1\n";
        run(script.str());
    }
    // Aims at the sprite's current position, which can still be read after the good is sold and
    // hidden. Tests use that to tap the place of a sold good.
    void tapGood(int good) { tapAt(shop().getGoodSprite(good)->getPosition()); }
    // Expects the good not to be selected yet: the first tap selects and the second pays. If it
    // were already selected, the first tap would buy it and the second would hit its empty place.
    void buy(int good) {
        tapGood(good);
        tapGood(good);
    }
};

// Builds 300 shop layers for each dynamite count without showing them, and compares each with the
// replayed draw. The counts 3 and 4 sit on either side of the limit at which dynamite leaves the
// offer.
TEST_F(ShopSceneTest, ManySeedsKeepTheOfferRules) {
    const int dynamiteCases[] = {0, 3, 4, 9};
    for (const int dynamite : dynamiteCases) {
        SCOPED_TRACE("dynamite " + std::to_string(dynamite));
        const int most = dynamite >= 4 ? 4 : 5;
        std::set<int> countsSeen;
        std::array<bool, kGoods> everOffered{};
        for (std::uint32_t seed = 1; seed <= 300; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            const Draw expected = drawFromSeed(seed, dynamite);
            GameScene::mCountBombGame = dynamite;
            // Winds the generator back, since the replay just above has used up the numbers the
            // shop should draw.
            eng::Random::seed(seed);
            const eng::RefPtr<ShopScene> layer(ShopScene::create());
            int offered = 0;
            for (int good = 1; good <= kGoods; ++good) {
                const int price = layer->getPrice(good);
                ASSERT_EQ(price, expected.prices[good - 1]);
                ASSERT_EQ(layer->isGoodShown(good), expected.shown[good - 1]);
                ASSERT_EQ(layer->getPriceLabel(good)->isVisible(), layer->isGoodShown(good));
                ASSERT_EQ(layer->getPriceLabel(good)->getString(), "$" + std::to_string(price));
                offered += layer->isGoodShown(good) ? 1 : 0;
                everOffered[good - 1] = everOffered[good - 1] || layer->isGoodShown(good);
            }
            ASSERT_GE(offered, 1);
            ASSERT_LE(offered, most);
            if (dynamite >= 4) {
                ASSERT_FALSE(layer->isGoodShown(ShopScene::kGoodDynamite));
            }
            ASSERT_EQ(layer->getSelection(), ShopScene::kNoSelection);
            countsSeen.insert(offered);
        }
        // Every offer size was held between 1 and most, so a set of that many different sizes
        // means each came up at least once: 1 to 5 below four dynamite, 1 to 4 from there on.
        EXPECT_EQ(static_cast<int>(countsSeen.size()), most) << "some offer size never came up";
        EXPECT_EQ(everOffered[0], dynamite < 4);
        EXPECT_TRUE(everOffered[1] && everOffered[2] && everOffered[3] && everOffered[4]);
        run("frames 1\n");
    }
}

struct PurchaseCase {
    int good;
    // Added to the price to get the starting money: 0 is exactly enough, -1 is one short.
    int moneyOverPrice;
};

TEST_F(ShopSceneTest, MoneyEqualToThePriceBuysAndAShortfallChangesNothing) {
    const PurchaseCase cases[] = {{ShopScene::kGoodDynamite, 0},
                                  {ShopScene::kGoodDynamite, -1},
                                  {ShopScene::kGoodDiamondPolish, 0},
                                  {ShopScene::kGoodDiamondPolish, -1}};
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE("good " + std::to_string(c.good) + ", money over price " +
                     std::to_string(c.moneyOverPrice));
        // The money must be known before the shop opens, so the price comes from the replay. It
        // draws with 0 dynamite and the shop with 2, but both are below four and give the same
        // prices.
        const int money = drawFromSeed(seedOfferingAll(), 0).prices[c.good - 1] + c.moneyOverPrice;
        openShop(5, money, 2);
        // The answer is dropped so that the next one covers just the two taps. Otherwise the sale
        // sound of the case before could turn up in a shortfall case.
        reply("sounds\n");
        tapGood(c.good);
        const std::string description = shop().getDescriptionLabel()->getString();
        EXPECT_FALSE(description.empty());
        tapGood(c.good);
        const std::string sounds = reply("sounds");
        const JsonValue shown = state();
        EXPECT_EQ(shop().getSelection(), ShopScene::kNoSelection);
        const bool bought = c.moneyOverPrice >= 0;
        if (bought) {
            EXPECT_EQ(GameScene::mScoreGame, 0);
            EXPECT_FALSE(shop().isGoodShown(c.good));
            EXPECT_FALSE(shop().getPriceLabel(c.good)->isVisible());
            EXPECT_EQ(shop().getDescriptionLabel()->getString(), "");
            EXPECT_NE(sounds.find("sound/score1.wav"), std::string::npos) << sounds;
            EXPECT_TRUE(showsText(shown, ": 0")) << textsOf(shown);
        } else {
            // A refused purchase clears the selection but not its looks: the good stays enlarged
            // and its description stays up.
            EXPECT_EQ(GameScene::mScoreGame, money);
            EXPECT_TRUE(shop().isGoodShown(c.good));
            EXPECT_FLOAT_EQ(shop().getGoodSprite(c.good)->getScaleX(), ShopScene::kScaleSelected);
            EXPECT_EQ(shop().getDescriptionLabel()->getString(), description);
            EXPECT_EQ(sounds.find("sound/score1.wav"), std::string::npos) << sounds;
            EXPECT_TRUE(showsText(shown, ": " + std::to_string(money))) << textsOf(shown);
        }
        // Dynamite goes from 2 to 3 when it is the good sold; a shortfall or a sale of the polish
        // leaves it at 2.
        EXPECT_EQ(GameScene::mCountBombGame, c.good == ShopScene::kGoodDynamite && bought ? 3 : 2);
        EXPECT_TRUE(showsText(shown, "x " + std::to_string(GameScene::mCountBombGame)))
            << textsOf(shown);
        EXPECT_EQ(shop().isDiamondPolish(), c.good == ShopScene::kGoodDiamondPolish && bought);
    }
}

TEST_F(ShopSceneTest, AfterAShortfallTheNextTapOnlySelectsAgain) {
    openShop(5, 0, 0);
    // Set after opening because the price is read from the shop itself. It also shows that the
    // shop looks at the money when tapped, not when it was built.
    GameScene::mScoreGame = shop().getPrice(ShopScene::kGoodLuckyClover) - 1;
    buy(ShopScene::kGoodLuckyClover);
    // The refused second tap cleared the selection, so this third tap starts over. With the
    // missing 1 added, the fourth tap pays the exact price and leaves 0.
    tapGood(ShopScene::kGoodLuckyClover);
    EXPECT_EQ(shop().getSelection(), ShopScene::kGoodLuckyClover);
    GameScene::mScoreGame += 1;
    tapGood(ShopScene::kGoodLuckyClover);
    EXPECT_FALSE(shop().isGoodShown(ShopScene::kGoodLuckyClover));
    EXPECT_EQ(GameScene::mScoreGame, 0);
    EXPECT_TRUE(shop().isLuckyClover());
}

TEST_F(ShopSceneTest, EachGoodSellsOncePerVisitDynamiteIncluded) {
    // Three is the most dynamite that still leaves dynamite on offer; buying one makes four.
    openShop(5, kRich, 3);
    int spent = 0;
    for (int good = 1; good <= kGoods; ++good) {
        buy(good);
        spent += shop().getPrice(good);
    }
    EXPECT_EQ(GameScene::mScoreGame, kRich - spent);
    EXPECT_EQ(GameScene::mCountBombGame, 4);
    for (int good = 1; good <= kGoods; ++good) {
        EXPECT_FALSE(shop().isGoodShown(good));
        // Both taps land where the sold good stood and must find nothing: no selection, no second
        // charge and no fifth dynamite.
        buy(good);
        EXPECT_EQ(shop().getSelection(), ShopScene::kNoSelection) << "a bought good was tapped";
    }
    EXPECT_EQ(GameScene::mScoreGame, kRich - spent);
    EXPECT_EQ(GameScene::mCountBombGame, 4);
    EXPECT_TRUE(shop().isStrengthDrink() && shop().isLuckyClover() && shop().isRockBook() &&
                shop().isDiamondPolish());
}

TEST_F(ShopSceneTest, TheSecondTapBuysOnlyTheGoodSelectedByTheFirst) {
    openShop(5, kRich, 0);
    tapGood(ShopScene::kGoodDynamite);
    EXPECT_EQ(shop().getSelection(), ShopScene::kGoodDynamite);
    EXPECT_FLOAT_EQ(shop().getGoodSprite(ShopScene::kGoodDynamite)->getScaleX(), 1.15f);
    // Tapping another good moves the selection without buying either one, and the first shrinks
    // back to its normal size.
    tapGood(ShopScene::kGoodStrengthDrink);
    EXPECT_EQ(shop().getSelection(), ShopScene::kGoodStrengthDrink);
    EXPECT_FLOAT_EQ(shop().getGoodSprite(ShopScene::kGoodDynamite)->getScaleX(), 1.0f);
    EXPECT_EQ(shop().getDescriptionLabel()->getString(),
              "Strength drink. The Miner will reel up objects a little faster on the next level. "
              "The drink only lasts for one level.");
    tapGood(ShopScene::kGoodStrengthDrink);
    EXPECT_FALSE(shop().isGoodShown(ShopScene::kGoodStrengthDrink));
    EXPECT_TRUE(shop().isGoodShown(ShopScene::kGoodDynamite));
    EXPECT_EQ(GameScene::mScoreGame, kRich - shop().getPrice(ShopScene::kGoodStrengthDrink));
    EXPECT_EQ(GameScene::mCountBombGame, 0);
    EXPECT_TRUE(shop().isStrengthDrink());
}

TEST_F(ShopSceneTest, ATapOnEmptySpaceCancelsTheSelection) {
    openShop(5, kRich, 0);
    tapGood(ShopScene::kGoodRockBook);
    tapAt(kEmptySpace);
    EXPECT_EQ(shop().getSelection(), ShopScene::kNoSelection);
    EXPECT_FLOAT_EQ(shop().getGoodSprite(ShopScene::kGoodRockBook)->getScaleX(), 1.0f);
    EXPECT_EQ(shop().getDescriptionLabel()->getString(), "");
    // Had the cancelled selection been remembered, this tap would have bought the book; the
    // unchanged money below shows it just selects.
    tapGood(ShopScene::kGoodRockBook);
    EXPECT_EQ(shop().getSelection(), ShopScene::kGoodRockBook);
    EXPECT_TRUE(shop().isGoodShown(ShopScene::kGoodRockBook));
    EXPECT_EQ(GameScene::mScoreGame, kRich);
    EXPECT_EQ(shop().getDescriptionLabel()->getString(),
              "Rock Collectors book. Rocks will be worth three times as much money on the next "
              "level. This is only good for one level.");
}

// Moves the clover onto the drink so that one tap falls on both. The drink wins while it is on
// sale, and once hidden it no longer blocks the clover.
TEST_F(ShopSceneTest, OverlappingGoodsAreResolvedInGoodOrder) {
    openShop(5, kRich, 0);
    const eng::Vec2 spot = shop().getGoodSprite(ShopScene::kGoodStrengthDrink)->getPosition();
    shop().getGoodSprite(ShopScene::kGoodLuckyClover)->setPosition(spot);
    tapAt(spot);
    EXPECT_EQ(shop().getSelection(), ShopScene::kGoodStrengthDrink);
    tapAt(spot);
    EXPECT_FALSE(shop().isGoodShown(ShopScene::kGoodStrengthDrink));
    EXPECT_TRUE(shop().isGoodShown(ShopScene::kGoodLuckyClover));
    // With the first one sold, the one beneath it is the one tapped.
    tapAt(spot);
    EXPECT_EQ(shop().getSelection(), ShopScene::kGoodLuckyClover);
}

TEST_F(ShopSceneTest, TheEnlargedGoodKeepsItsUnscaledHitArea) {
    openShop(5, kRich, 0);
    eng::Sprite* book = shop().getGoodSprite(ShopScene::kGoodDiamondPolish);
    const eng::Vec2 centre = book->getPosition();
    const eng::Size size = book->getContentSize();
    // With no height, the taps measured from the centre below would all fall on one point and
    // prove nothing.
    ASSERT_GT(size.height, 0);
    tapGood(ShopScene::kGoodDiamondPolish);
    EXPECT_EQ(
        shop().getRectSprite(book),
        eng::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height));
    // Inside the grown picture, outside the unscaled one: a tap on nothing.
    tapAt({centre.x, centre.y + size.height * 0.55f});
    EXPECT_EQ(shop().getSelection(), ShopScene::kNoSelection);
    EXPECT_TRUE(shop().isGoodShown(ShopScene::kGoodDiamondPolish));
    tapGood(ShopScene::kGoodDiamondPolish);
    // One unit inside the upper edge. For a good 100 high the area ends 50 above the centre: the
    // earlier tap at 55 misses, this one at 49 hits and buys the selected good.
    tapAt({centre.x, centre.y + size.height * 0.5f - 1});
    EXPECT_FALSE(shop().isGoodShown(ShopScene::kGoodDiamondPolish));
}

// Only the drawing: a picked good's foot rises off the desk (it used to grow into it) with a
// light behind it, and a bought one is sent up towards the counters as a copy that is gone
// within half a second.
TEST_F(ShopSceneTest, APickedGoodRisesOffTheDeskAndABoughtOneFliesUpToTheCounters) {
    openShop(5, kRich, 0);
    eng::Sprite* drink = shop().getGoodSprite(ShopScene::kGoodStrengthDrink);
    // The height of the sprite's lower edge. With y 100, anchor 0.5 and height 80 it is 60 at
    // scale 1 but 54 at 1.15, so growing alone would lower the foot and fail the check for a rise.
    const auto foot = [](const eng::Sprite& sprite) {
        return sprite.getPositionY() -
               sprite.getAnchorPoint().y * sprite.getContentSize().height * sprite.getScaleY();
    };
    // Tells the flying copy from the good by identity, as both show the same frame. Returns null
    // when no such copy is visible.
    const auto flyer = [this, drink]() -> const eng::Sprite* {
        for (const eng::Node* child : shop().getChildren()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child);
            if (sprite && sprite != drink && sprite->isVisible() &&
                sprite->getFrameName() == drink->getFrameName()) {
                return sprite;
            }
        }
        return nullptr;
    };
    const auto glow = [this]() -> const eng::Sprite* {
        for (const eng::Node* child : shop().getChildren()) {
            const auto* sprite = dynamic_cast<const eng::Sprite*>(child);
            if (sprite && sprite->isVisible() && sprite->getFrameName() == "good-glow.png") {
                return sprite;
            }
        }
        return nullptr;
    };
    const float resting = foot(*drink);
    EXPECT_EQ(glow(), nullptr) << "no light before a pick";
    tapGood(ShopScene::kGoodStrengthDrink);
    EXPECT_GT(foot(*drink), resting);
    ASSERT_NE(glow(), nullptr) << "the picked good is lit";
    EXPECT_TRUE(glow()->getBoundingBox().containsPoint(drink->getPosition()));
    EXPECT_GT(glow()->getBoundingBox().size.width, drink->getBoundingBox().size.width);

    // Taken before the purchase as the point the copy must climb away from, upwards and to the
    // right.
    const eng::Vec2 spot = drink->getPosition();
    tapGood(ShopScene::kGoodStrengthDrink);
    ASSERT_FALSE(shop().isGoodShown(ShopScene::kGoodStrengthDrink));
    EXPECT_EQ(glow(), nullptr) << "the light goes with the bought good";
    run("frames 10\n");
    ASSERT_NE(flyer(), nullptr) << "the bought good is seen leaving";
    EXPECT_GT(flyer()->getPositionY(), spot.y);
    EXPECT_GT(flyer()->getPositionX(), spot.x);
    // With the frame of the tap and the 10 before, this makes 41 frames, about 0.68 s after the
    // sale.
    run("frames 30\n");
    EXPECT_EQ(flyer(), nullptr);
}

TEST_F(ShopSceneTest, ShowsTheLevelJustFinishedAndReportsTheGoods) {
    openShop(7, 1234, 2, 11);
    const JsonValue shown = state();
    const char* expected[] = {"Level: 7", "x 2", ": 1234", "Next Level",
                              "Double click on the items you want to buy. Click on <Next "
                              "level> when you ready to go on."};
    for (const char* text : expected) {
        EXPECT_TRUE(showsText(shown, text)) << text << " in " << textsOf(shown);
    }
    EXPECT_EQ(GameScene::mIndexLevelGame, 7);

    const std::string reported = reply("state");
    const JsonValue report = JsonValue::parse(reported)["shop"];
    // The exact sizes here and for each entry make a field added to the report fail the test until
    // it is covered too.
    ASSERT_EQ(report.size(), 2u) << reported;
    ASSERT_EQ(report["goods"].size(), static_cast<std::size_t>(kGoods)) << reported;
    for (int good = 1; good <= kGoods; ++good) {
        SCOPED_TRACE("good " + std::to_string(good));
        const JsonValue& entry = report["goods"][static_cast<std::size_t>(good - 1)];
        EXPECT_EQ(entry.size(), 3u);
        EXPECT_EQ(entry["good"].integer(), good);
        EXPECT_EQ(entry["price"].integer(), shop().getPrice(good));
        EXPECT_EQ(entry["shown"].boolean(), shop().isGoodShown(good));
    }
    EXPECT_EQ(report["selection"].integer(), shop().getSelection());
    EXPECT_EQ(screen(), "shop");
    int offered = 1;
    // Seed 11 need not offer every good, so this looks for the first one shown. It stops at the
    // last good at the latest, and the assertion after it checks that one as well.
    while (offered < kGoods && !shop().isGoodShown(offered)) {
        ++offered;
    }
    ASSERT_TRUE(shop().isGoodShown(offered)) << "no good on offer";
    tapGood(offered);
    EXPECT_EQ(state()["shop"]["selection"].integer(), offered);
}

// The counters along the top keep to the screen and to themselves whatever the player
// holds: a long amount of money is drawn smaller, a short one at its full size.
TEST_F(ShopSceneTest, TheCountersStayOnScreenWithTheMostMoney) {
    const ScopedStandInText measured;
    constexpr float kMoneySize = 26;
    for (const int money : {0, 1234, 1000000000}) {
        SCOPED_TRACE(money);
        openShop(44, money, 4);
        std::vector<const eng::Label*> counters;
        for (eng::Node* child : shop().getChildren()) {
            auto* label = dynamic_cast<eng::Label*>(child);
            // The counters are recognised by their exact height on the screen, so moving that row
            // means changing this number.
            if (label && label->getPositionY() == 620) {
                counters.push_back(label);
            }
        }
        ASSERT_EQ(counters.size(), 3u) << "the level, the dynamite and the money";
        for (std::size_t i = 0; i < counters.size(); ++i) {
            const eng::Rect box = counters[i]->getBoundingBox();
            EXPECT_GE(box.getMinX(), 0) << counters[i]->getString();
            EXPECT_LE(box.getMaxX(), 960 - 4) << counters[i]->getString() << " leaves the screen";
            // Compares each counter with all those after it, which works because the children come
            // in left-to-right order. The money is last, as back() below also assumes.
            for (std::size_t j = i + 1; j < counters.size(); ++j) {
                EXPECT_LE(box.getMaxX(), counters[j]->getBoundingBox().getMinX())
                    << counters[i]->getString() << " runs into " << counters[j]->getString();
            }
        }
        const eng::Label* shown = counters.back();
        ASSERT_EQ(shown->getString(), ": " + std::to_string(money));
        const float fullHeight = StandInText().measure(shown->getTextStyle(), "x").height;
        if (money < 10000) {
            EXPECT_FLOAT_EQ(shown->getContentSize().height, fullHeight) << "at its full size";
        } else {
            EXPECT_GE(shown->getContentSize().height, 0.6f * fullHeight) << "still readable";
        }
        // The style keeps its font size even when the amount is drawn smaller, so the shrinking
        // shows in the content height alone.
        EXPECT_FLOAT_EQ(shown->getTextStyle().fontSize, kMoneySize);
    }
}

TEST_F(ShopSceneTest, HidesTheAdBannerATenthOfASecondAfterItStarts) {
    reply("messages\n");
    // Shows the scene directly because openShop would run 31 frames and pass the moment being
    // tested. After 3 frames (0.05 s) the message must be absent; after 5 more (about 0.13 s) it
    // must have been sent, with the fade still going on.
    eng::Director::getInstance().replaceScene(ShopScene::scene(), 0.5f);
    EXPECT_EQ(reply("frames 3\nmessages\n").find("hideAdBanner"), std::string::npos);
    const std::string later = reply("frames 5\nmessages\n");
    EXPECT_NE(later.find("hideAdBanner"), std::string::npos) << later;
}

TEST_F(ShopSceneTest, BackOpensTheExitShopDialogWhichTakesTheTaps) {
    openShop(5, kRich, 0);
    run("key back\nframes 1\n");
    // Looks the dialog up afresh each time, so it gives null once the dialog has closed rather
    // than a stale pointer.
    auto dialog = [this] {
        return dynamic_cast<PopupGame*>(shop().getChildByTag(PopupGame::kTagPopupGame));
    };
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->getKind(), kPopupExitShopGame);
    EXPECT_TRUE(showsText(state(), "Do you want to exit shop?"));
    tapGood(ShopScene::kGoodDynamite);
    EXPECT_EQ(shop().getSelection(), ShopScene::kNoSelection) << "the dialog lets taps through";
    // Still growing in: Back is ignored, and does not open a second one.
    const std::size_t children = shop().getChildrenCount();
    run("key back\nframes 1\n");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(shop().getChildrenCount(), children);
    // The 40 frames let the dialog finish growing so that Back is accepted, and the 30 after it
    // let it close. Then taps reach the goods again.
    run("frames 40\nkey back\nframes 30\n");
    EXPECT_EQ(dialog(), nullptr);
    tapGood(ShopScene::kGoodDynamite);
    EXPECT_EQ(shop().getSelection(), ShopScene::kGoodDynamite);
}

// The four boosts in the order the goal screen takes them, bought or not.
struct BoostCase {
    std::vector<int> bought;
};

TEST_F(ShopSceneTest, NextLevelRaisesTheLevelAndTheGoalScreenCarriesTheBoostsToPlay) {
    // The two cases share out the four boosts, so each flag is expected to be true once and false
    // once; a flag stuck at either value fails.
    const BoostCase cases[] = {{{ShopScene::kGoodLuckyClover, ShopScene::kGoodDiamondPolish}},
                               {{ShopScene::kGoodStrengthDrink, ShopScene::kGoodRockBook}}};
    for (const BoostCase& c : cases) {
        restart();
        openShop(3, kRich, 0);
        for (const int good : c.bought) {
            buy(good);
        }
        auto bought = [&c](int good) {
            return std::find(c.bought.begin(), c.bought.end(), good) != c.bought.end();
        };
        EXPECT_EQ(GameScene::mIndexLevelGame, 3);
        tapAt(kNextLevelButton);
        eng::Director& director = eng::Director::getInstance();
        // The level rises with the tap itself, while the fade is still running, so the goal screen
        // already belongs to level 4.
        EXPECT_EQ(GameScene::mIndexLevelGame, 4);
        EXPECT_EQ(screenNameOf(director.getRunningScene()), "goal");
        // A fade of 0.35 s is 21 frames. The tap ran one, so this reaches 20, still fading, and
        // the next three reach 23, past the end.
        run("frames 19\n");
        EXPECT_TRUE(director.isInTransition());
        run("frames 3\n");
        EXPECT_FALSE(director.isInTransition()) << "the way to the goal screen fades for 0.35 s";
        // The goal screen holds for 2.5 s, then fades into play for 0.5 s.
        run("frames 190\n");
        ASSERT_EQ(screenNameOf(director.getRunningScene()), "play");
        GameScene* play = GameScene::running();
        EXPECT_EQ(play->isLuckyClover(), bought(ShopScene::kGoodLuckyClover));
        EXPECT_EQ(play->isBuyIncreaseSpeed(), bought(ShopScene::kGoodStrengthDrink));
        EXPECT_EQ(play->isIncreaseRock(), bought(ShopScene::kGoodRockBook));
        EXPECT_EQ(play->isIncreaseValueDiamond(), bought(ShopScene::kGoodDiamondPolish));
        EXPECT_EQ(GameScene::mIndexLevelGame, 4);
    }
}

} // namespace

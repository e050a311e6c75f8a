// What every kind of still target is worth, how fast it comes up, what it sounds like, and
// its shapes, on the real frames of the asset package; and that every line of the table of
// kinds names a picture and a sound the package holds.
#include "GameFixture.h"
#include "app/AssetList.h"
#include "targets/TotalTarget.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Fixture for tests that listen to what a catch plays; it starts each one with an empty record of
// audio calls.
class TargetsTest : public GameTest {
protected:
    TargetsTest() : GameTest({.needsPackage = "targets measure themselves on the asset package"}) {}
    void SetUp() override {
        GameTest::SetUp();
        // A skip raised in the base SetUp returns only from that function, so the rest of this one
        // has to check for it.
        if (!IsSkipped()) {
            audio().takeCalls();
        }
    }
    // Catches the target and returns the file of the last call recorded since the record was last
    // emptied, or an empty string for silence. Taking the calls empties the record, so one catch
    // does not show up in the next.
    std::string catchSound(BaseTarget* target) {
        target->handleEateTarget();
        const std::vector<eng::AudioCall> calls = audio().takeCalls();
        return calls.empty() ? "" : calls.back().file;
    }
};

struct KindCase {
    typeTarget kind;
    int value;
    int boostedValue; // with the boost that concerns the kind (or the plain value)
    float speed;
    const char* sound;
    // Expected getRadiusTarget(): the distance at which a point still counts as inside, and what
    // the blast's 170 is added to.
    float radius;
    // Expected getRadiusFollow(), which has no fixed relation to the radius: the diamond has 24
    // against 20, the bone 20 against 21.
    float follow;
};

// Frames: goldBig 90, goldNormal 80, stone-1 70, stone-0 45, diamond 40, bone 44, skull 40.
const KindCase kStillKinds[] = {
    {kTargetGoldBig, 500, 500, 2.2f, "sound/high-value.wav", 45, 43},
    {kTargetGoldMedium, 250, 250, 5.5f, "sound/normal-value.wav", 30, 33},
    {kTargetGoldSmall, 100, 100, 7.0f, "sound/normal-value.wav", 16, 20.5f},
    {kTargetGoldTiny, 50, 50, 8.0f, "sound/normal-value.wav", 10, 14},
    {kTargetStoneBig, 20, 60, 2.3f, "sound/low-value.wav", 35, 37},
    {kTargetStoneSmall, 11, 33, 2.35f, "sound/low-value.wav", 19.5f, 27},
    {kTargetDiamond, 600, 900, 8.5f, "sound/high-value.wav", 20, 24},
    {kTargetBone, 7, 7, 8.25f, "sound/low-value.wav", 21, 20},
    {kTargetSkull, 20, 20, 8.25f, "sound/low-value.wav", 19.5f, 23},
};

TEST_F(TargetsTest, EveryStillKindHasItsValueSpeedSoundAndShape) {
    for (const KindCase& c : kStillKinds) {
        SCOPED_TRACE(c.kind);
        TotalTarget* target = TotalTarget::create(c.kind);
        EXPECT_EQ(target->getScoreWithTarget(scene().getBoosts(), GameScene::mCountBombGame),
                  c.value);
        EXPECT_FLOAT_EQ(target->getSpeedMoveHookBack(scene().getBoosts()), c.speed);
        EXPECT_FLOAT_EQ(target->getRadiusTarget(), c.radius);
        EXPECT_FLOAT_EQ(target->getRadiusFollow(), c.follow);
        EXPECT_EQ(catchSound(target), c.sound);
        EXPECT_EQ(target->getGlobalZOrder(), 12);
    }
}

// One placement of each kind, made by the class its line names.
std::vector<Placement> everyKind() {
    std::vector<Placement> layout;
    for (const TargetKind& kind : allTargetKinds()) {
        const int x = 40 + 70 * kind.id;
        switch (kind.body) {
        case TargetBody::Still:
            layout.push_back(still(kind.id, x, 200));
            break;
        case TargetBody::Barrel:
            layout.push_back(tnt(x, 200));
            break;
        case TargetBody::Walking:
            // A new walking kind is reported here, but the check does not stop the function: the
            // kind would still be placed as a gemMouse.
            EXPECT_TRUE(kind.id == kTargetMouse || kind.id == kTargetMouseDiamond)
                << kind.name << ": a walking kind the layouts cannot place";
            layout.push_back(kind.id == kTargetMouse ? mouse(x, 300, x + 50, 300)
                                                     : gemMouse(x, 300, x + 50, 300));
            break;
        }
    }
    return layout;
}

TEST_F(TargetsTest, EveryKindIsDrawnWithItsLinesFrameAndCaughtWithAPreloadedSound) {
    // The level checker, which loads no pictures, measures each kind by its line's frame size:
    // the frame the game draws must be that size, or the checker judges another picture.
    const std::vector<Placement> layout = everyKind();
    // Has to come before LevelGame::create, which builds the level from this layout.
    LevelGame::setLayoutForTesting(layout);
    const eng::RefVector<BaseTarget> made = LevelGame::create(1)->getArrTarget();
    ASSERT_EQ(made.size(), allTargetKinds().size());
    const std::vector<std::string>& preloaded = soundEffects();
    for (const TargetKind& kind : allTargetKinds()) {
        SCOPED_TRACE(kind.name);
        // The layout follows the order of the table, so an id serves as an index only while it
        // equals the kind's place there.
        BaseTarget* target = made[static_cast<std::size_t>(kind.id)];
        EXPECT_EQ(target->getTypeTarget(), kind.id);
        EXPECT_EQ(target->getFrameName(), kind.frame);
        EXPECT_FLOAT_EQ(target->getContentSize().width, kind.frameWidth);
        EXPECT_FLOAT_EQ(target->getContentSize().height, kind.frameHeight);
        if (kind.catchSound) {
            EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), kind.catchSound),
                      preloaded.end())
                << kind.catchSound << " is not among the sounds the game preloads";
        }
        EXPECT_EQ(catchSound(target), kind.catchSound ? kind.catchSound : "");
    }
}

TEST_F(TargetsTest, BoostsChangeOnlyTheKindsTheyConcern) {
    // Both boosts are on for each kind, so one that reacts to the wrong boost shows up: the stones
    // triple (20 to 60, 11 to 33), the diamond goes from 600 to 900 and the rest keep their value.
    scene().setIsIncreaseRock(true);
    scene().setIsIncreaseValueDiamond(true);
    for (const KindCase& c : kStillKinds) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(TotalTarget::create(c.kind)->getScoreWithTarget(scene().getBoosts(),
                                                                  GameScene::mCountBombGame),
                  c.boostedValue);
    }
    // One target serves all the speed checks, so the boosts have to be read at each call and not
    // fixed when the target is made.
    TotalTarget* gold = TotalTarget::create(kTargetGoldBig);
    scene().setIsBuyIncreaseSpeed(true);
    EXPECT_FLOAT_EQ(gold->getSpeedMoveHookBack(scene().getBoosts()), 4.2f);
    scene().setIsFullIncreaseSpeed(true);
    // With both speed boosts on, the full one decides; the last check gets the same 14 without the
    // bought one.
    EXPECT_FLOAT_EQ(gold->getSpeedMoveHookBack(scene().getBoosts()), 14.0f);
    scene().setIsBuyIncreaseSpeed(false);
    EXPECT_FLOAT_EQ(gold->getSpeedMoveHookBack(scene().getBoosts()), 14.0f);
}

TEST_F(TargetsTest, TreasureBagDrawsMoneyDynamiteOrTheDrink) {
    TotalTarget* bag = TotalTarget::create(kTargetTreasureBag);
    EXPECT_EQ(catchSound(bag), "sound/normal-value.wav");
    // Each call to getScoreWithTarget is a fresh draw, so the outcomes are tallied over 3000. The
    // extremes take in only values above zero.
    auto drawMany = [bag](int& low, int& high, int& dynamite, int& drink) {
        low = 1000, high = 0, dynamite = 0, drink = 0;
        for (int i = 0; i < 3000; ++i) {
            const int value =
                bag->getScoreWithTarget(scene().getBoosts(), GameScene::mCountBombGame);
            dynamite += value == BaseTarget::kScoreDynamite;
            drink += value == BaseTarget::kScoreStrengthDrink;
            if (value > 0) {
                low = std::min(low, value);
                high = std::max(high, value);
            }
        }
    };
    int low, high, dynamite, drink;
    drawMany(low, high, dynamite, drink);
    EXPECT_LE(low, 10);
    EXPECT_LE(high, 800);
    EXPECT_GT(high, 780);
    EXPECT_GT(dynamite, 350);
    EXPECT_GT(drink, 350);

    scene().setIsLuckyClover(true);
    GameScene::mCountBombGame = 4;
    drawMany(low, high, dynamite, drink);
    // With the clover the smallest sum rises from at most 10 to at least 201, while the ceiling of
    // 800 stays.
    EXPECT_GE(low, 201);
    EXPECT_LE(high, 800);
    EXPECT_EQ(dynamite, 0) << "with four sticks held the dynamite becomes the drink";
    // The drink now takes the dynamite's share too, so its floor lies above the two earlier ones
    // together, 700.
    EXPECT_GT(drink, 800);

    for (int i = 0; i < 500; ++i) {
        // The bag's speed can differ from call to call, hence the 500 tries; it is a whole number
        // from 2 to 8.
        const float speed = bag->getSpeedMoveHookBack(scene().getBoosts());
        ASSERT_EQ(speed, std::floor(speed));
        ASSERT_GE(speed, 2);
        ASSERT_LE(speed, 8);
    }
}

TEST_F(TargetsTest, ShapesCountTheirEdgeAndTheBlastTruncatesToWholePoints) {
    eng::Node* level = eng::Node::create();
    TotalTarget* diamond = TotalTarget::create(kTargetDiamond); // radius 20
    diamond->setPosition(500, 300);
    level->addChild(diamond);
    EXPECT_TRUE(diamond->isContainPoint({520, 300}));
    EXPECT_FALSE(diamond->isContainPoint({520.01f, 300}));
    // The distance of 190.9 is cut to 190, which equals the reach of 170 plus the radius of 20 and
    // so is hit; 191 is one too far.
    EXPECT_TRUE(diamond->isCollideExlodeBomb({500 - 190.9f, 300}, 170));
    EXPECT_FALSE(diamond->isCollideExlodeBomb({500 - 191, 300}, 170));
    // A removed target is both hidden and moved far off the level, and the two checks below need
    // both.
    diamond->handleDisactive();
    EXPECT_FALSE(diamond->isVisible());
    EXPECT_EQ(diamond->getPosition(), eng::Vec2(-2000, -2000));
}

} // namespace

// The level checker: every shipped level keeps the layout rules, and each rule reports the
// fault it exists for.
#include "LevelCheck.h"

#include <gtest/gtest.h>

using namespace levelcheck;

namespace {

bool mentions(const std::vector<std::string>& breaks, const std::string& word) {
    for (const std::string& line : breaks) {
        if (line.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

LevelExpectation expecting(std::initializer_list<std::pair<typeTarget, int>> counts) {
    LevelExpectation expected{0, {}};
    for (const auto& [kind, count] : counts) {
        expected.counts[kind] = count;
    }
    return expected;
}

} // namespace

TEST(LevelCheck, EveryLevelKeepsTheRules) {
    for (int level = 1; level <= kLevelCount; ++level) {
        const LevelReport report = checkLevel(level, levelLayout(level), expectedLevel(level));
        EXPECT_TRUE(report.ok()) << formatReport(report);
    }
}

TEST(LevelCheck, OverlapAndWrongCountAreReported) {
    // Two big nuggets 50 points apart share 40 of their 45-point radii; the level was
    // designed with one big nugget and a diamond.
    const Placement layout[] = {
        still(kTargetGoldBig, 300, 200),
        still(kTargetGoldBig, 350, 200),
    };
    const auto expected = expecting({{kTargetGoldBig, 1}, {kTargetDiamond, 1}});
    const LevelReport report = checkLevel(1, layout, expected);
    EXPECT_FALSE(report.ok());
    ASSERT_EQ(report.breaks.size(), 3u) << formatReport(report);
    EXPECT_TRUE(mentions(report.breaks, "count: 2 gold big, designed 1"));
    EXPECT_TRUE(mentions(report.breaks, "count: 0 diamond, designed 1"));
    EXPECT_TRUE(mentions(report.breaks, "overlap: #1 gold big (300, 200) and #2 gold big"));
}

TEST(LevelCheck, ASliverOfOverlapIsAllowed) {
    // Radii 45 and 35: touching at 80 points; a quarter of 35 is 8.75.
    const Placement sliver[] = {still(kTargetGoldBig, 300, 200), still(kTargetStoneBig, 372, 200)};
    EXPECT_TRUE(checkOverlaps(sliver).empty());
    const Placement deeper[] = {still(kTargetGoldBig, 300, 200), still(kTargetStoneBig, 370, 200)};
    EXPECT_EQ(checkOverlaps(deeper).size(), 1u);
}

TEST(LevelCheck, BoundsOfEachPlacementKind) {
    struct Case {
        Placement placement;
        bool broken;
    };
    const Case cases[] = {
        {still(kTargetDiamond, 985, 12), false},
        {still(kTargetDiamond, 986, 100), true},
        {still(kTargetDiamond, 100, 451), true},
        {tnt(19, 424), false},
        {tnt(18, 200), true},
        {tnt(500, 425), true},
        {mouse(-110, 40, 1130, 40), false},
        {mouse(-111, 200, 300, 200), true},
        {gemMouse(750, 400, 363, 405), false},
        {gemMouse(750, 400, 363, 406), true},
        {mouse(300, 443, 600, 443), true},
        {mouse(300, 200, 300, 200), true},
    };
    for (const Case& c : cases) {
        const Placement one[] = {c.placement};
        EXPECT_EQ(!checkBounds(one).empty(), c.broken)
            << c.placement.x << ", " << c.placement.y << " to " << c.placement.toX;
    }
}

TEST(LevelCheck, HiddenTargetsAreReachedOnceTheWayIsClear) {
    // Straight below the rope a big stone covers a diamond twice as deep; the gold at the
    // side stays in sight, and a mouse walking under the stone is met beside it.
    const Placement layout[] = {
        still(kTargetStoneBig, 469, 300),
        still(kTargetDiamond, 469, 100),
        still(kTargetGoldSmall, 800, 200),
        mouse(300, 80, 640, 80),
    };
    const std::vector<Reach> reach = reachTargets(layout);
    EXPECT_EQ(reach[0].round, 1);
    EXPECT_EQ(reach[1].round, 2);
    EXPECT_EQ(reach[2].round, 1);
    EXPECT_EQ(reach[3].round, 1);
    EXPECT_TRUE(checkReach(layout).empty());
    const LevelReport report = checkLevel(1, layout, expectedLevel(1));
    ASSERT_EQ(report.hidden.size(), 1u);
    EXPECT_TRUE(mentions(report.hidden, "#2 diamond (469, 100)"));
}

TEST(LevelCheck, TargetsBeyondTheSweepAreUnreachable) {
    // Far to the right and shallow: the claw cannot aim there, even on an empty field. A
    // mouse whose whole walk lies there is out of reach too.
    const Placement layout[] = {still(kTargetDiamond, 975, 449), mouse(1000, 440, 1120, 440)};
    const std::vector<std::string> breaks = checkReach(layout);
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_TRUE(mentions(breaks, "#1 diamond (975, 449) is out of the claw's reach"));
    EXPECT_TRUE(mentions(breaks, "#2 mouse (1000, 440)"));
}

TEST(LevelCheck, FieldMoneyAndGoalRise) {
    // Level 1: two big, three small and four tiny nuggets, two stones of each size and two
    // bags of 267 on average.
    EXPECT_DOUBLE_EQ(fieldMoney(levelLayout(1)), 1000 + 300 + 200 + 40 + 22 + 534);
    EXPECT_EQ(goalIncrement(1), 650);
    EXPECT_EQ(goalIncrement(2), 545);
    EXPECT_EQ(goalIncrement(45), 148056 - 142158);
    EXPECT_EQ(expectedLevel(34).counts[kTargetMouse], 6);
}

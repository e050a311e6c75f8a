// The level checker: every shipped level keeps the layout rules, and each rule reports the
// fault it exists for.
#include "LevelCheck.h"

#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <regex>
#include <sstream>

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

std::string readText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The frame names of the sprite sheet and the size each one's drawing is made at.
std::map<std::string, FrameSize> sheetFrameSizes() {
    const std::string artDir = NR_ART_DIR;
    std::map<std::string, FrameSize> sizes;
    std::istringstream list(readText(artDir + "/atlas.txt"));
    const std::regex svgSize(R"re(<svg[^>]*\swidth="([0-9.]+)"[^>]*\sheight="([0-9.]+)")re");
    std::string name;
    std::string source;
    for (std::string line; std::getline(list, line);) {
        std::istringstream fields(line);
        if (line.empty() || line[0] == '#' || !(fields >> name >> source)) {
            continue;
        }
        std::smatch match;
        const std::string svg = readText(artDir + "/" + source);
        if (std::regex_search(svg, match, svgSize)) {
            sizes[name] = {std::stof(match[1]), std::stof(match[2])};
        }
    }
    return sizes;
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

TEST(LevelCheck, FrameSizesAreTheSpriteSheets) {
    // The checker measures the pictures the game draws: a redrawn target of another size
    // must be measured anew in the table of kinds, or the edge, overlap and reach rules
    // judge the old one.
    const std::map<std::string, FrameSize> sheet = sheetFrameSizes();
    for (int kind = 0; kind < kTargetKindCount; ++kind) {
        const typeTarget target = static_cast<typeTarget>(kind);
        const auto found = sheet.find(frameName(target));
        ASSERT_NE(found, sheet.end()) << frameName(target);
        EXPECT_FLOAT_EQ(frameSize(target).width, found->second.width) << frameName(target);
        EXPECT_FLOAT_EQ(frameSize(target).height, found->second.height) << frameName(target);
    }
    EXPECT_FLOAT_EQ(pictureSize(kTargetGoldTiny).width, 20);
    EXPECT_FLOAT_EQ(hitRadius(kTargetStoneSmall), 19.5F);
}

TEST(LevelCheck, OverlapAndWrongCountAreReported) {
    // Two big nuggets 50 points apart share 40 of their 45-point radii; the level was
    // designed with one big nugget and a diamond (a level of ours: level 1 is given).
    const Placement layout[] = {
        still(kTargetGoldBig, 300, 200),
        still(kTargetGoldBig, 350, 200),
    };
    const auto expected = expecting({{kTargetGoldBig, 1}, {kTargetDiamond, 1}});
    const LevelReport report = checkLevel(2, layout, expected);
    EXPECT_FALSE(report.ok());
    ASSERT_EQ(report.breaks.size(), 3u) << formatReport(report);
    EXPECT_TRUE(mentions(report.breaks, "count: 2 gold big, designed 1"));
    EXPECT_TRUE(mentions(report.breaks, "count: 0 diamond, designed 1"));
    EXPECT_TRUE(mentions(report.breaks, "overlap: #1 gold big (300, 200) and #2 gold big"));
}

TEST(LevelCheck, HitShapesMayTouchButNotOverlap) {
    // Circles for the still targets, the picture's rectangle for a barrel (50 x 60): a
    // diamond 48 points above a barrel's centre overlaps it although their circles would
    // lie apart. Mice meet only one another: a mouse walks behind what lies on its way.
    struct Case {
        const char* name;
        Placement a, b;
        bool overlap;
    };
    const Case cases[] = {
        {"gold and stone touching", still(kTargetGoldBig, 300, 200),
         still(kTargetStoneBig, 380, 200), false},
        {"gold and stone a point closer", still(kTargetGoldBig, 300, 200),
         still(kTargetStoneBig, 379, 200), true},
        {"two diamonds touching", still(kTargetDiamond, 300, 200), still(kTargetDiamond, 340, 200),
         false},
        {"two diamonds a point closer", still(kTargetDiamond, 300, 200),
         still(kTargetDiamond, 339, 200), true},
        {"diamond touching a barrel's side", tnt(300, 200), still(kTargetDiamond, 345, 200), false},
        {"diamond on a barrel's top", tnt(300, 200), still(kTargetDiamond, 300, 248), true},
        {"diamond off a barrel's corner", tnt(300, 200), still(kTargetDiamond, 340, 244), false},
        {"barrels side by side", tnt(300, 200), tnt(350, 200), false},
        {"barrels a point closer", tnt(300, 200), tnt(349, 200), true},
        {"barrels stacked", tnt(300, 200), tnt(320, 260), false},
        {"barrels stacked a point closer", tnt(300, 200), tnt(320, 259), true},
        {"mouse behind gold", mouse(100, 200, 800, 200), still(kTargetGoldBig, 400, 200), false},
        {"mice on one lane apart", mouse(-60, 230, 448, 230), mouse(1020, 230, 492, 230), false},
        {"mice on one lane meeting", mouse(-60, 230, 470, 230), gemMouse(1020, 230, 470, 230),
         true},
        {"mice on lanes a picture apart", mouse(260, 190, 700, 190), mouse(1005, 220, 534, 220),
         false},
        {"mice on lanes a point closer", mouse(260, 190, 700, 190), mouse(1005, 219, 534, 219),
         true},
    };
    for (const Case& c : cases) {
        const Placement pair[] = {c.a, c.b};
        const std::vector<std::string> breaks = checkOverlaps(pair);
        EXPECT_EQ(breaks.size(), c.overlap ? 1u : 0u) << c.name;
        if (c.overlap && !breaks.empty()) {
            EXPECT_TRUE(mentions(breaks, "overlap: #1 ")) << breaks.front();
            EXPECT_TRUE(mentions(breaks, " and #2 ")) << breaks.front();
        }
    }
}

TEST(LevelCheck, PicturesCutByTheFieldsEdges) {
    // The field is 960 wide and 500 high; a picture may touch an edge. Sizes on screen: big
    // gold 90 x 80, medium gold 60 x 52.5 (the nugget frame at 0.75), bag 50 x 55, barrel
    // 50 x 60. Mice start beyond the sides and walk in.
    struct Case {
        Placement placement;
        std::vector<const char*> edges;
    };
    const Case cases[] = {
        {still(kTargetGoldBig, 45, 40), {}},
        {still(kTargetGoldBig, 44, 200), {"left"}},
        {still(kTargetGoldBig, 916, 200), {"right"}},
        {still(kTargetGoldBig, 470, 39), {"bottom"}},
        {still(kTargetGoldBig, 470, 460), {}},
        {still(kTargetGoldBig, 470, 461), {"top"}},
        {still(kTargetGoldBig, 40, 30), {"left", "bottom"}},
        {still(kTargetGoldMedium, 470, 27), {}},
        {still(kTargetGoldMedium, 470, 26), {"bottom"}},
        {still(kTargetTreasureBag, 935, 46), {}},
        {still(kTargetTreasureBag, 944, 46), {"right"}},
        {tnt(470, 30), {}},
        {tnt(470, 25), {"bottom"}},
        {mouse(-45, 320, 390, 320), {}},
        {gemMouse(1050, 100, 500, 100), {}},
    };
    for (const Case& c : cases) {
        const Placement one[] = {c.placement};
        const std::vector<std::string> breaks = checkEdges(one);
        const std::string where =
            std::to_string(c.placement.x) + ", " + std::to_string(c.placement.y);
        ASSERT_EQ(breaks.size(), c.edges.size()) << where;
        for (const char* edge : c.edges) {
            EXPECT_TRUE(mentions(breaks, std::string("cut by the ") + edge + " edge")) << where;
        }
    }
}

TEST(LevelCheck, OnlyTheGivenLevelsKeepTheirCutsAndOverlaps) {
    // Level 7 is given with a big nugget over the left edge and one under the bottom: noted,
    // no break. The same layout as a level of ours is rejected, and the report names the
    // level and the targets. An overlap is kept or rejected alike.
    const LevelReport given = checkLevel(7, levelLayout(7), expectedLevel(7));
    EXPECT_TRUE(given.ok()) << formatReport(given);
    ASSERT_EQ(given.given.size(), 2u) << formatReport(given);
    EXPECT_TRUE(mentions(given.given, "#2 gold big (37, 70) is cut by the left edge"));
    EXPECT_TRUE(mentions(given.given, "#8 gold big (450, 25) is cut by the bottom edge"));

    const LevelReport ours = checkLevel(14, levelLayout(7), expectedLevel(7));
    EXPECT_FALSE(ours.ok());
    EXPECT_EQ(ours.breaks, given.given);
    const std::string text = formatReport(ours);
    EXPECT_NE(text.find("level 14: "), std::string::npos) << text;
    EXPECT_NE(text.find("BROKEN"), std::string::npos) << text;
    EXPECT_NE(text.find("edge: #2 gold big (37, 70) is cut by the left edge"), std::string::npos)
        << text;

    const Placement lying[] = {still(kTargetDiamond, 300, 200), tnt(300, 240)};
    const auto expected = expecting({{kTargetDiamond, 1}, {kTargetTnt, 1}});
    const LevelReport kept = checkLevel(45, lying, expected);
    EXPECT_TRUE(kept.ok()) << formatReport(kept);
    EXPECT_TRUE(mentions(kept.given, "overlap: #1 diamond (300, 200) and #2 TNT barrel"));
    const LevelReport rejected = checkLevel(44, lying, expected);
    EXPECT_EQ(rejected.breaks, kept.given);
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
    const Placement layout[] = {still(kTargetGoldTiny, 975, 449), mouse(1000, 440, 1120, 440)};
    const std::vector<std::string> breaks = checkReach(layout);
    ASSERT_EQ(breaks.size(), 2u);
    EXPECT_TRUE(mentions(breaks, "#1 gold tiny (975, 449) is out of the claw's reach"));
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

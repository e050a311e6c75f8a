#include "levels/LevelLayouts.h"

namespace {

// The first level: gold near the surface, two bags, stones guarding the deep nuggets.
constexpr Placement intitLevel_1[] = {
    still(kTargetGoldSmall, 170, 35),   still(kTargetGoldBig, 200, 230),
    still(kTargetGoldTiny, 295, 275),   still(kTargetGoldTiny, 205, 365),
    still(kTargetStoneSmall, 195, 450), still(kTargetTreasureBag, 115, 425),
    still(kTargetStoneBig, 465, 80),    still(kTargetGoldBig, 560, 133),
    still(kTargetStoneBig, 630, 210),   still(kTargetGoldSmall, 920, 135),
    still(kTargetGoldSmall, 570, 344),  still(kTargetTreasureBag, 725, 340),
    still(kTargetGoldTiny, 665, 370),   still(kTargetGoldTiny, 755, 390),
    still(kTargetStoneSmall, 785, 430),
};

// Two gold veins slope down from the upper corners to a big nugget each; a bag lies deep in the
// middle, seen through a crack between two stones.
constexpr Placement intitLevel_2[] = {
    still(kTargetGoldTiny, 95, 410),    still(kTargetGoldTiny, 160, 355),
    still(kTargetGoldTiny, 225, 300),   still(kTargetGoldSmall, 270, 245),
    still(kTargetGoldBig, 150, 115),    still(kTargetStoneBig, 300, 130),
    still(kTargetGoldTiny, 845, 410),   still(kTargetGoldTiny, 780, 355),
    still(kTargetGoldTiny, 715, 300),   still(kTargetGoldSmall, 670, 245),
    still(kTargetGoldBig, 800, 115),    still(kTargetStoneBig, 640, 130),
    still(kTargetStoneBig, 415, 180),   still(kTargetStoneBig, 525, 180),
    still(kTargetTreasureBag, 470, 55), still(kTargetGoldTiny, 470, 420),
    still(kTargetGoldSmall, 470, 320),  still(kTargetStoneSmall, 60, 225),
    still(kTargetStoneSmall, 900, 235), still(kTargetStoneSmall, 360, 40),
    still(kTargetGoldTiny, 560, 40),
};

// The first diamond, at the bottom of a funnel of four big stones; gold rings the rim.
constexpr Placement intitLevel_3[] = {
    still(kTargetDiamond, 470, 45),      still(kTargetStoneBig, 400, 75),
    still(kTargetStoneBig, 540, 75),     still(kTargetStoneBig, 330, 150),
    still(kTargetStoneBig, 610, 150),    still(kTargetGoldTiny, 470, 215),
    still(kTargetGoldBig, 150, 160),     still(kTargetGoldSmall, 250, 300),
    still(kTargetGoldSmall, 700, 300),   still(kTargetGoldSmall, 860, 120),
    still(kTargetGoldTiny, 150, 380),    still(kTargetGoldTiny, 800, 395),
    still(kTargetGoldTiny, 600, 425),    still(kTargetStoneSmall, 80, 320),
    still(kTargetStoneSmall, 880, 290),  still(kTargetStoneSmall, 250, 50),
    still(kTargetTreasureBag, 720, 175),
};

// The first mice: three walks across the middle between gold, bags and stones.
constexpr Placement intitLevel_4[] = {
    still(kTargetStoneBig, 195, 85),     still(kTargetGoldMedium, 300, 130),
    still(kTargetTreasureBag, 260, 270), still(kTargetStoneBig, 240, 390),
    still(kTargetGoldTiny, 190, 435),    still(kTargetTreasureBag, 438, 130),
    still(kTargetGoldMedium, 565, 116),  still(kTargetStoneSmall, 600, 240),
    still(kTargetGoldSmall, 575, 325),   still(kTargetTreasureBag, 680, 235),
    still(kTargetTreasureBag, 760, 328), still(kTargetStoneBig, 816, 355),
    still(kTargetGoldTiny, 700, 315),    still(kTargetGoldTiny, 689, 355),
    still(kTargetGoldTiny, 670, 380),    mouse(260, 190, 700, 190),
    mouse(1005, 220, 534, 220),          mouse(-45, 320, 390, 320),
};

// Three mouse lanes stacked over the field; diamonds wait in the gaps between them and big gold
// sits in both lower corners.
constexpr Placement intitLevel_5[] = {
    still(kTargetGoldBig, 90, 60),      still(kTargetGoldBig, 860, 60),
    still(kTargetStoneBig, 300, 70),    still(kTargetStoneBig, 640, 70),
    still(kTargetTreasureBag, 470, 40), still(kTargetDiamond, 300, 300),
    still(kTargetDiamond, 650, 195),    still(kTargetDiamond, 470, 90),
    still(kTargetGoldMedium, 230, 190), still(kTargetGoldMedium, 720, 320),
    still(kTargetGoldSmall, 150, 420),  still(kTargetGoldSmall, 380, 420),
    still(kTargetGoldSmall, 580, 425),  still(kTargetGoldTiny, 820, 420),
    still(kTargetGoldTiny, 470, 305),   still(kTargetGoldTiny, 100, 260),
    still(kTargetGoldTiny, 880, 170),   still(kTargetStoneBig, 470, 190),
    still(kTargetStoneSmall, 770, 250), mouse(-60, 360, 420, 360),
    mouse(1020, 250, 500, 250),         mouse(150, 140, 800, 140),
};

// The first diamond mice: four of them cross a field of tiny nuggets in turn, while a big nugget
// rests alone behind a wall of stones at the bottom.
constexpr Placement intitLevel_6[] = {
    still(kTargetGoldBig, 470, 40),     still(kTargetStoneBig, 370, 85),
    still(kTargetStoneBig, 570, 85),    still(kTargetStoneBig, 200, 250),
    still(kTargetGoldSmall, 700, 190),  still(kTargetGoldSmall, 250, 350),
    still(kTargetGoldSmall, 850, 330),  still(kTargetGoldTiny, 120, 150),
    still(kTargetGoldTiny, 300, 170),   still(kTargetGoldTiny, 640, 265),
    still(kTargetGoldTiny, 800, 420),   still(kTargetGoldTiny, 120, 420),
    still(kTargetGoldTiny, 470, 300),   still(kTargetGoldTiny, 900, 100),
    still(kTargetStoneSmall, 60, 60),   still(kTargetStoneSmall, 880, 40),
    still(kTargetStoneSmall, 590, 430), still(kTargetTreasureBag, 720, 60),
    gemMouse(-80, 400, 450, 400),       gemMouse(1040, 310, 480, 310),
    gemMouse(-60, 210, 520, 210),       gemMouse(1000, 120, 420, 120),
};

// The first barrels: two of them among bones and skulls, six mice on four lanes.
constexpr Placement intitLevel_7[] = {
    tnt(292, 282),
    still(kTargetGoldBig, 37, 70),
    still(kTargetSkull, 99, 133),
    still(kTargetGoldMedium, 310, 159),
    still(kTargetGoldTiny, 20, 272),
    still(kTargetTreasureBag, 230, 322),
    still(kTargetBone, 125, 363),
    still(kTargetGoldBig, 450, 25),
    still(kTargetGoldBig, 590, 147),
    still(kTargetBone, 376, 258),
    still(kTargetGoldTiny, 493, 215),
    tnt(644, 282),
    still(kTargetSkull, 760, 355),
    still(kTargetGoldMedium, 865, 345),
    mouse(30, 425, 431, 425),
    mouse(930, 425, 545, 425),
    mouse(179, 378, 706, 378),
    mouse(69, 215, 418, 215),
    mouse(888, 215, 531, 215),
    mouse(672, 87, 271, 87),
};

// A belt of barrels across the middle shields eight diamonds below; two diamond mice run under the
// belt and one above it, where a careless hook costs them all.
constexpr Placement intitLevel_8[] = {
    tnt(120, 320),
    tnt(295, 320),
    tnt(470, 320),
    tnt(645, 320),
    tnt(820, 320),
    still(kTargetDiamond, 470, 440),
    still(kTargetDiamond, 210, 410),
    still(kTargetDiamond, 740, 410),
    still(kTargetDiamond, 100, 60),
    still(kTargetDiamond, 300, 110),
    still(kTargetDiamond, 470, 40),
    still(kTargetDiamond, 640, 110),
    still(kTargetDiamond, 840, 60),
    still(kTargetTreasureBag, 40, 420),
    still(kTargetTreasureBag, 920, 400),
    gemMouse(-70, 200, 460, 200),
    gemMouse(1030, 150, 520, 150),
    gemMouse(300, 400, 650, 400),
};

// A mouse rush: thirteen mice on seven lanes, diamond carriers and plain ones mixed, and one barrel
// in the middle for a greedy sweep.
constexpr Placement intitLevel_9[] = {
    tnt(470, 250),
    still(kTargetGoldTiny, 470, 430),
    still(kTargetTreasureBag, 470, 40),
    gemMouse(-60, 430, 380, 430),
    mouse(1010, 430, 560, 430),
    mouse(100, 370, 840, 370),
    gemMouse(1040, 310, 520, 310),
    mouse(-90, 310, 420, 310),
    gemMouse(880, 250, 600, 250),
    gemMouse(60, 250, 340, 250),
    mouse(1000, 190, 120, 190),
    gemMouse(-100, 130, 430, 130),
    mouse(1020, 130, 520, 130),
    gemMouse(200, 70, 800, 70),
    mouse(-80, 70, 150, 70),
    mouse(1100, 70, 860, 70),
};

// Seven barrels ring a skull and a bone in the middle: set them off and the ring takes the junk,
// while diamonds and gold wait safely around the edges.
constexpr Placement intitLevel_10[] = {
    tnt(470, 350),
    tnt(376, 305),
    tnt(353, 203),
    tnt(418, 122),
    tnt(522, 122),
    tnt(587, 203),
    tnt(564, 305),
    still(kTargetSkull, 470, 230),
    still(kTargetBone, 430, 265),
    still(kTargetGoldBig, 90, 80),
    still(kTargetGoldBig, 850, 80),
    still(kTargetGoldTiny, 470, 440),
    still(kTargetDiamond, 60, 300),
    still(kTargetDiamond, 880, 300),
    still(kTargetDiamond, 160, 420),
    still(kTargetDiamond, 780, 420),
    still(kTargetDiamond, 250, 30),
    still(kTargetDiamond, 690, 30),
    still(kTargetDiamond, 470, 20),
    still(kTargetTreasureBag, 40, 180),
    still(kTargetTreasureBag, 920, 190),
    still(kTargetTreasureBag, 300, 430),
    gemMouse(-80, 140, 200, 140),
    gemMouse(1040, 140, 740, 140),
    gemMouse(-100, 380, 180, 380),
    gemMouse(1060, 380, 760, 380),
};

// The last level: a belt of four barrels over a field of diamonds, mice below.
constexpr Placement intitLevel_45[] = {
    tnt(53, 318),
    tnt(307, 318),
    tnt(611, 318),
    tnt(899, 318),
    still(kTargetDiamond, 20, 360),
    still(kTargetDiamond, 85, 276),
    still(kTargetDiamond, 279, 360),
    still(kTargetDiamond, 339, 276),
    still(kTargetDiamond, 638, 360),
    still(kTargetDiamond, 580, 275),
    still(kTargetDiamond, 926, 360),
    still(kTargetDiamond, 868, 275),
    tnt(60, 62),
    still(kTargetDiamond, 17, 96),
    still(kTargetStoneBig, 192, 150),
    still(kTargetStoneBig, 450, 69),
    tnt(890, 50),
    still(kTargetDiamond, 934, 79),
    still(kTargetSkull, 885, 176),
    still(kTargetStoneSmall, 745, 131),
    still(kTargetStoneSmall, 534, 139),
    still(kTargetStoneBig, 658, 30),
    still(kTargetStoneSmall, 293, 52),
    still(kTargetDiamond, 334, 25),
    mouse(104, 244, 427, 244),
    mouse(900, 244, 535, 244),
    mouse(296, 172, 630, 172),
    gemMouse(111, 83, 394, 83),
    gemMouse(848, 69, 498, 69),
    still(kTargetDiamond, 101, 26),
    still(kTargetDiamond, 501, 18),
    still(kTargetDiamond, 713, 17),
    still(kTargetStoneSmall, 393, 210),
    still(kTargetSkull, 746, 238),
    still(kTargetBone, 50, 201),
};

constexpr std::span<const Placement> kLayouts[] = {
    intitLevel_1, intitLevel_2, intitLevel_3, intitLevel_4,  intitLevel_5,  intitLevel_6,
    intitLevel_7, intitLevel_8, intitLevel_9, intitLevel_10, intitLevel_45,
};

} // namespace

std::span<const Placement> levelLayout(int level) {
    const int count = static_cast<int>(std::size(kLayouts));
    return level >= 1 && level <= count ? kLayouts[level - 1] : std::span<const Placement>();
}

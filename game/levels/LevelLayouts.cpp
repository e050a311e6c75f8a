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

constexpr std::span<const Placement> kLayouts[] = {
    intitLevel_1,
};

} // namespace

std::span<const Placement> levelLayout(int level) {
    const int count = static_cast<int>(std::size(kLayouts));
    return level >= 1 && level <= count ? kLayouts[level - 1] : std::span<const Placement>();
}

// Boosts: the five one-level boosts as one value. Four are goods of the shop, bought for the
// coming level and carried through the goal screen into the play scene; the fifth is the
// strength drink a treasure bag may hold, which lasts for the rest of its level. The play
// scene holds the level's boosts; the targets, the saved game, the autoplayer and the
// automation's `boost` command and `state` reply read or set them.
#pragma once

struct Boosts {
    bool strengthDrink = false; // bought: every catch comes up 2 rope units a second faster
    bool luckyClover = false;   // bought: a treasure bag holds $201 to $800, never less
    bool rockBook = false;      // bought: stones are worth three times as much
    bool diamondPolish = false; // bought: a diamond is worth $900, not $600
    bool fullStrength = false;  // a bag's drink: every catch comes up at 14 rope units a second

    bool operator==(const Boosts&) const = default;
};

// A boost's name in the automation's `boost` command and `state` reply.
struct BoostName {
    const char* name;
    bool Boosts::*field;
};

// Every boost once, in the order the `state` reply lists them.
// clang-format off
inline constexpr BoostName kBoostNames[] = {
    {"strength_drink", &Boosts::strengthDrink},
    {"lucky_clover",   &Boosts::luckyClover},
    {"rock_book",      &Boosts::rockBook},
    {"diamond_polish", &Boosts::diamondPolish},
    {"full_strength",  &Boosts::fullStrength},
};
// clang-format on

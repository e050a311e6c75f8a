// TargetKinds: what each kind of target is, one line per kind: its name, the class that makes
// it, its picture, its shapes, its worth, how fast it comes up, its catch sound and its blast.
// Read by the targets (BaseTarget and the classes that make each kind), by the autoplayer's
// FieldPlanner and by the level checker (tools/levelcheck), which builds without the engine:
// this header needs nothing but the boosts and the asset names.
//
// Adding a kind: a line here (its id next in typeTarget), its picture in the sprite sheet, and
// its place in the tests that go over every kind.
#pragma once

#include "app/AssetNames.h"
#include "gameplay/Boosts.h"

#include <cassert>
#include <cstdint>
#include <span>

enum typeTarget : std::int32_t {
    kTargetGoldBig = 0,
    kTargetGoldMedium = 1,
    kTargetGoldSmall = 2,
    kTargetGoldTiny = 3,
    kTargetStoneBig = 4,
    kTargetStoneSmall = 5,
    kTargetDiamond = 6,
    kTargetMouse = 7,
    kTargetMouseDiamond = 8,
    kTargetBone = 9,
    kTargetTreasureBag = 10,
    kTargetSkull = 11,
    kTargetTnt = 12,
};

constexpr int kTargetKindCount = 13;

// The class that makes a kind: TotalTarget, a WalkingMouse (MouseNormal, MouseDiamond), or
// TntTarget, which is set off when caught.
enum class TargetBody { Still, Walking, Barrel };
// The claw's hit test: a circle of the hit radius, or the frame's rectangle (TntTarget's).
enum class HitShape { Circle, Box };
// Where the distance a catch hangs below the claw is measured from: the hit radius, half the
// frame's unscaled width, or nowhere (the offset is the distance).
enum class HangFrom { Radius, HalfWidth, Fixed };
// The shop's boost that raises a kind's worth.
enum class ValueBoost { None, RockBook, DiamondPolish };

constexpr int kRockBookFactor = 3;
constexpr int kDiamondPolishBonus = 300;

struct TargetKind {
    typeTarget id;
    const char* name; // in the level checker's reports
    TargetBody body;
    // The sprite frame it is drawn with (a mouse's first walk frame), and that frame's size in
    // points as the sprite sheet draws it. The game measures the loaded frame; the level
    // checker, which loads none, reads the size here. TargetsTest holds the loaded frames to
    // these sizes, LevelCheckTest the sheet's drawings.
    const char* frame;
    float frameWidth, frameHeight;
    float scale; // the picture on screen is the frame times this
    HitShape shape;
    float radiusOffset; // the hit radius is half the frame's width times the scale plus this
    HangFrom hangFrom;
    float hangOffset; // points added to what hangFrom names
    // The money a catch brings without boosts, and its reel-in speed in rope-scale units per
    // second. A treasure bag draws both on every catch (kTreasureBag, BaseTarget); its speed
    // here is the mean of that draw, its value 0.
    int value;
    ValueBoost boost;
    float reelSpeed;
    const char* catchSound; // null: silent
    float blastReach;       // how far its blast reaches beyond a target's own radius; 0: none

    // Hit radius in points for a frame `width` points wide.
    constexpr float hitRadius(float width) const { return width * 0.5f * scale + radiusOffset; }
    // How far below the claw a catch hangs, for a frame `width` points wide.
    constexpr float hangRadius(float width) const {
        switch (hangFrom) {
        case HangFrom::Radius:
            return hitRadius(width) + hangOffset;
        case HangFrom::HalfWidth:
            return width * 0.5f + hangOffset;
        case HangFrom::Fixed:
            break;
        }
        return hangOffset;
    }
    // The money a catch brings with `boosts` (a treasure bag's is drawn instead).
    constexpr int valueWith(const Boosts& boosts) const {
        if (boost == ValueBoost::RockBook && boosts.rockBook) {
            return value * kRockBookFactor;
        }
        if (boost == ValueBoost::DiamondPolish && boosts.diamondPolish) {
            return value + kDiamondPolishBonus;
        }
        return value;
    }
    constexpr bool blasts() const { return blastReach > 0; }
};

// What a treasure bag holds, drawn on each catch (BaseTarget): a first draw of `sides` brings
// money on its first `moneySides` (evenly from the low to the high end, from cloverLow with
// the lucky clover), on the next a stick of dynamite while the player holds fewer than four,
// else a strength drink.
struct TreasureBagDraw {
    int sides;
    int moneySides;
    int moneyLow, moneyHigh, cloverLow; // dollars
    // The money a bag brings on average without the clover, the other draws counting 0.
    constexpr double meanMoney() const {
        return static_cast<double>(moneySides) / sides * meanOfMoneyDraw();
    }
    constexpr double meanOfMoneyDraw() const { return (moneyLow + moneyHigh) / 2.0; }
};
inline constexpr TreasureBagDraw kTreasureBag = {6, 4, 1, 800, 201};

// A catch's reel-in speed `speed` as `boosts` change it: the drink adds 2, full strength
// makes every catch come up at 14.
constexpr float boostedReelSpeed(float speed, const Boosts& boosts) {
    if (boosts.fullStrength) {
        return 14.0f;
    }
    return boosts.strengthDrink ? speed + 2.0f : speed;
}

// The table, a line per kind in typeTarget's order, the columns TargetKind's fields in order
// (w, h: the frame's size; radius: radiusOffset; hang: hangOffset; reel: reelSpeed; blast:
// blastReach).
namespace target_kinds {
using enum TargetBody;
using enum HitShape;
using enum HangFrom;
using enum ValueBoost;
// clang-format off
inline constexpr TargetKind kTable[kTargetKindCount] = {
    // id                 name                  body     frame                           w   h   scale  shape   radius hang from  hang  value boost          reel   catch sound                 blast
    {kTargetGoldBig,      "gold big",           Still,   asset::frame::kGoldBig,         90, 80, 1,     Circle, 0,     Radius,    -2,   500,  None,          2.2f,  asset::sound::kHighValue,   0},
    {kTargetGoldMedium,   "gold medium",        Still,   asset::frame::kGoldNormal,      80, 70, 0.75f, Circle, 0,     Radius,    3,    250,  None,          5.5f,  asset::sound::kNormalValue, 0},
    {kTargetGoldSmall,    "gold small",         Still,   asset::frame::kGoldNormal,      80, 70, 0.4f,  Circle, 0,     Radius,    4.5f, 100,  None,          7.0f,  asset::sound::kNormalValue, 0},
    {kTargetGoldTiny,     "gold tiny",          Still,   asset::frame::kGoldNormal,      80, 70, 0.25f, Circle, 0,     Radius,    4,    50,   None,          8.0f,  asset::sound::kNormalValue, 0},
    {kTargetStoneBig,     "stone big",          Still,   asset::frame::kStoneBig,        70, 60, 1,     Circle, 0,     Radius,    2,    20,   RockBook,      2.3f,  asset::sound::kLowValue,    0},
    {kTargetStoneSmall,   "stone small",        Still,   asset::frame::kStoneSmall,      45, 40, 1,     Circle, -3,    Fixed,     27,   11,   RockBook,      2.35f, asset::sound::kLowValue,    0},
    {kTargetDiamond,      "diamond",            Still,   asset::frame::kDiamond,         40, 36, 1,     Circle, 0,     Radius,    4,    600,  DiamondPolish, 8.5f,  asset::sound::kHighValue,   0},
    {kTargetMouse,        "mouse",              Walking, asset::frame::kMouseWalk[0],    44, 30, 1,     Circle, 0,     HalfWidth, 1,    2,    None,          8.3f,  asset::sound::kLowValue,    0},
    {kTargetMouseDiamond, "mouse with diamond", Walking, asset::frame::kGemMouseWalk[0], 44, 30, 1,     Circle, 0,     HalfWidth, 1,    602,  DiamondPolish, 8.3f,  asset::sound::kHighValue,   0},
    {kTargetBone,         "bone",               Still,   asset::frame::kBone,            44, 20, 1,     Circle, -1,    Radius,    -1,   7,    None,          8.25f, asset::sound::kLowValue,    0},
    {kTargetTreasureBag,  "treasure bag",       Still,   asset::frame::kTreasureBag,     50, 55, 1,     Circle, -1,    HalfWidth, 3,    0,    None,          5.0f,  asset::sound::kNormalValue, 0},
    {kTargetSkull,        "skull",              Still,   asset::frame::kSkull,           40, 36, 1,     Circle, -0.5f, Radius,    3.5f, 20,   None,          8.25f, asset::sound::kLowValue,    0},
    {kTargetTnt,          "TNT barrel",         Barrel,  asset::frame::kBarrel,          50, 60, 1,     Box,    0,     Fixed,     30,   1,    None,          8.5f,  nullptr,                    170},
};
// clang-format on
} // namespace target_kinds

constexpr bool isTargetKind(int kind) {
    return kind >= 0 && kind < kTargetKindCount;
}

// The line of `kind`; asserted to be one of typeTarget's.
constexpr const TargetKind& targetKind(typeTarget kind) {
    assert(isTargetKind(kind) && "a target's kind is one of typeTarget's: set it before use");
    return target_kinds::kTable[kind];
}

// Every kind, in typeTarget's order.
constexpr std::span<const TargetKind> allTargetKinds() {
    return target_kinds::kTable;
}

static_assert(
    [] {
        for (int i = 0; i < kTargetKindCount; ++i) {
            if (target_kinds::kTable[i].id != i) {
                return false;
            }
        }
        return true;
    }(),
    "kTable lists the kinds in typeTarget's order, one line each");

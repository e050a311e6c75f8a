// LevelCheck: the rules every level layout keeps, checked over the placement tables of
// game/levels/LevelLayouts.cpp. Used by the levelcheck program (a report over all 45 levels)
// and by its test.
//
// Rules (each break makes a level fail):
//   counts     the number of placements of each kind is the one the level is designed with
//   bounds     still targets x 0..985, y 12..450; barrels x 19..960, y 13..424; mice walk a
//              level line (ends at most 5 points apart in height) with y 40..442 and both
//              ends' x in -110..1130
//   edge       a lying target's picture (still targets and barrels) is cut by an edge of the
//              field: x 0..960, y 0..500 (the ground strip covers the screen above). Mice are
//              free of it: they walk in from beyond the sides
//   overlap    the hit shapes of two lying targets overlap (circles; a barrel's rectangle);
//              touching is allowed. Two mice walk into each other: their lanes lie closer
//              than a mouse's picture is high and their stretches closer than it is wide. A
//              mouse passing behind a lying target on its way is no overlap: it is drawn
//              beneath it
// The given levels (1, 4, 7 and 45) keep their layouts as they stand: an edge cut or an
// overlap there is noted in the report, no break.
//   reach      the claw can never meet the target: no angle of its sweep (-78..78 degrees)
//              meets it first, even once every target it can meet before has been taken
//              away; a mouse counts as met when the claw's line meets its walk somewhere
// A target that is reached only once others in front of it are gone is reported as hidden
// but is no break: clearing the way belongs to play.
// The money a level's field holds is reported beside the rise of the goal, for balance only.
#pragma once

#include "levels/LevelLayouts.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace levelcheck {

constexpr int kLevelCount = 45;

struct LevelExpectation {
    int goal;                                 // money to hold at the end of the level
    std::array<int, kTargetKindCount> counts; // placements per kind, indexed by typeTarget
};

// The design of `level`, 1 to kLevelCount (asserted).
LevelExpectation expectedLevel(int level);
// Goal of `level` minus goal of the level before (the first level rises from 0).
int goalIncrement(int level);

// Whether `level`'s layout is given as it stands rather than arranged by us.
bool isGivenLevel(int level);

struct FrameSize {
    float width = 0;
    float height = 0;
};
// The sprite frame a kind is drawn with (a mouse's first frame) and its size in points, as
// the kind's line of TargetKinds gives it; empty and zero for an unknown kind.
const char* frameName(typeTarget kind);
FrameSize frameSize(typeTarget kind);
// The size of the kind's picture on screen: the frame's size times the kind's scale.
FrameSize pictureSize(typeTarget kind);
// Hit radius in points of a kind, from its frame's width, by the game's own rule.
float hitRadius(typeTarget kind);
// Money a catch of the kind is worth on average, without boosts (a bag is drawn).
double expectedValue(typeTarget kind);
const char* kindName(typeTarget kind);

struct LevelReport {
    int level = 0;
    int placements = 0;
    double fieldMoney = 0;
    int goalIncrement = 0;
    float narrowestWindow = 0; // degrees of sweep of the hardest target in sight
    std::vector<std::string> breaks;
    std::vector<std::string> given;  // edge cuts and overlaps a given level keeps
    std::vector<std::string> hidden; // reached only after others are taken

    bool ok() const { return breaks.empty(); }
};

// Each rule on its own: the list of breaks it finds, one readable line each.
std::vector<std::string> checkCounts(std::span<const Placement> layout,
                                     const LevelExpectation& expected);
std::vector<std::string> checkBounds(std::span<const Placement> layout);
std::vector<std::string> checkEdges(std::span<const Placement> layout);
std::vector<std::string> checkOverlaps(std::span<const Placement> layout);
std::vector<std::string> checkReach(std::span<const Placement> layout);

struct Reach {
    int round = 0;    // 1: in sight from the start; n: once the targets of the rounds
                      // before are taken; 0: never
    float window = 0; // degrees of sweep in which the claw meets it first in that round
};
// One entry per placement of `layout`.
std::vector<Reach> reachTargets(std::span<const Placement> layout);
double fieldMoney(std::span<const Placement> layout);

// Every rule over `layout` against `expected`.
LevelReport checkLevel(int level, std::span<const Placement> layout,
                       const LevelExpectation& expected);
// A one-line summary naming the level, then one indented line per break, per cut or
// overlap a given level keeps and per hidden target, each naming the targets by number,
// kind and place.
std::string formatReport(const LevelReport& report);

} // namespace levelcheck

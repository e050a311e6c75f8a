// The layouts of the 45 levels: for each level the placements in creation order. The order
// and the kinds are part of the saved-game format (a saved game names targets by their
// index), so they never change once a layout has shipped; a target may move, and a resumed
// game shows it at its new place. tools/levelcheck holds the rules every layout keeps.
#pragma once

#include "targets/TargetKinds.h"

#include <span>

struct Placement {
    enum Operation { Still, Tnt, Mouse, MouseDiamond };
    Operation operation;
    typeTarget kind; // still targets only
    int x, y;        // the target's place, in screen points; a mouse's start
    int toX = 0;     // where a mouse walks to
    int toY = 0;
};

// One placement per line in the layout tables.
constexpr Placement still(typeTarget kind, int x, int y) {
    return {Placement::Still, kind, x, y};
}
constexpr Placement tnt(int x, int y) {
    return {Placement::Tnt, kTargetTnt, x, y};
}
constexpr Placement mouse(int x, int y, int toX, int toY) {
    return {Placement::Mouse, kTargetMouse, x, y, toX, toY};
}
constexpr Placement gemMouse(int x, int y, int toX, int toY) {
    return {Placement::MouseDiamond, kTargetMouseDiamond, x, y, toX, toY};
}

// The placements of `level`; empty outside 1 to 45.
std::span<const Placement> levelLayout(int level);

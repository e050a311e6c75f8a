// The layouts of the 45 levels: for each level the placements in creation order. The order
// is part of the saved-game format (a saved game names targets by their index), so a
// layout never changes once it has shipped.
#pragma once

#include "targets/BaseTarget.h"

#include <span>

struct Placement {
    enum Operation { Still };
    Operation operation;
    typeTarget kind;
    int x, y; // the target's place, in screen points
};

// The placements of `level`; empty outside 1 to 45.
std::span<const Placement> levelLayout(int level);

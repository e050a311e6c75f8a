// The level with the most targets, which the play-step and drawing benchmarks measure.
#pragma once

#include "levels/LevelGame.h"
#include "levels/LevelLayouts.h"

#include <cstddef>

inline int busiestLevel() {
    int best = 1;
    std::size_t most = 0;
    for (int level = 1; level <= LevelGame::kCountLevel; ++level) {
        const std::size_t count = levelLayout(level).size();
        if (count > most) {
            most = count;
            best = level;
        }
    }
    return best;
}

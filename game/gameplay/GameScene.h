// GameScene: the play scene, and the game-wide values carried from level to level (level,
// money, dynamite, whether a play scene is the running screen). The shop, the cut-scenes,
// the dialogs and the targets read and write those values directly.
#pragma once

#include "engine/Layer.h"

#include <cstdint>

class GameScene : public eng::Layer {
public:
    static std::int32_t mIndexLevelGame; // current level, 1 to 45
    static std::int32_t mScoreGame;      // money the player holds
    static std::int32_t mCountBombGame;  // dynamite sticks held, at most 4
    static bool isPlayGame;              // a play scene is the running screen

    // Level 1, no money, no dynamite.
    static void resetNewGame();

    const char* typeName() const override { return "GameScene"; }
};

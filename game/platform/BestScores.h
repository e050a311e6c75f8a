// BestScores: the ten best finished games on this machine (money, the level reached, the
// date), the board that the desktop and the browser show where a phone would show its
// leaderboard. Kept in "best-scores.plist" in the writable directory beside the saved game,
// written whole or not at all; the setting stored::kHighScore stays the best score the game
// reads.
//
// Reading is defensive: a missing or damaged file is an empty board, an entry that does not
// read as a game is left out, and values are held to what a game can reach. The play scene
// records a game when it ends (lost, or all levels won); the board shows them.
#pragma once

#include "engine/FileUtils.h"

#include <string>
#include <vector>

struct FinishedGame {
    int money = 0;
    // The level the game ended on, 1 to 45.
    int level = 1;
    // The local date the game ended, "YYYY-MM-DD".
    std::string date;
};

class BestScores {
public:
    static constexpr std::size_t kKept = 10;

    // The board's file in the writable directory.
    static std::string filePath();
    // The games in the file, best first (more money first; on equal money the one that
    // reached a higher level, then the earlier); at most kKept.
    static std::vector<FinishedGame> load();
    // Adds `game` to the board in the file, keeping the kKept best; the file is untouched
    // when `game` does not make the board. A failed write keeps the old file and says why.
    static eng::WriteResult record(const FinishedGame& game);

    // Today's local date as "YYYY-MM-DD".
    static std::string today();
    // `games` best first, cut to kKept; equal games keep their order.
    static std::vector<FinishedGame> ranked(std::vector<FinishedGame> games);
};

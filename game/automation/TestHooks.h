// TestHooks: what the driver's test hooks do to the game: jump into a level, save and leave
// as the pause dialog does, resume as the load dialog does, switch on a boost. Each runs
// the same calls as the screen it stands in for. Used by the automation driver.
#pragma once

#include <string>

// The goal screen's end: a fresh play scene of `level` (1 to 45), faded in.
void startLevel(int level);
// The pause dialog's Save Game. Empty on success, else why it cannot be done now or why the
// game could not be saved (the play scene then stays).
std::string saveAndLeave();
// The load dialog's Resume: the saved values, then the shop or the goal screen.
std::string resumeSavedGame();
// One of the boosts of the play scene: strength_drink, lucky_clover, rock_book,
// diamond_polish, full_strength.
std::string setBoost(const std::string& name);

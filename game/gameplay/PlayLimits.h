// PlayLimits: the bounds every game keeps, which the stored files are checked against when
// they are read back. The play scene plays by them; the stored keys, the best scores board and
// the driver's test hooks read them here, without the play scene.
#pragma once

namespace play {

// The most money a game can hold: winnings stop growing there.
inline constexpr int kMaxMoney = 1000000000;
// The seconds a level lasts, and so the most a saved game can have left.
inline constexpr int kSecondsPerLevel = 60;

} // namespace play

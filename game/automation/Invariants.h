// Invariants: the rules the running game keeps on every frame, whatever the player does:
// the rope's flags, the caught target, the money, the dynamite and the live targets. A
// read-only look at the game-wide values and the play layer, if one exists. Used by the
// random player of the soak test (Monkey) after every frame it runs.
#pragma once

#include <string>

// The name of the first broken rule of the game as it stands now, or empty when every rule
// holds. Main thread only; call between frames.
std::string firstBrokenInvariant();

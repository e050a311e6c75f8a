// Log: one line for whoever runs the game, about a fault the player is not shown or is shown
// in other words (a write that failed, a saved game that was dropped). The lines go to
// standard error, which the browser shows in its console. Main thread only.
#pragma once

#include <string_view>

namespace eng {

// Writes "nugget-rush: <line>" and a line break.
void logLine(std::string_view line);

} // namespace eng

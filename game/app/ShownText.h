// ShownText: how the game's log lines and error messages quote text that came from outside
// (a downloaded link, a script line): as one short line a terminal shows as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// `text` with printable ASCII as it is and every other byte (and the backslash) as \xNN,
// cut after its first `maxBytes` bytes with "..." when it is longer.
std::string shownText(std::string_view text, std::size_t maxBytes);

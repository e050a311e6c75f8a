// JSON string literals for the small JSON texts the engine writes by hand: the messages to
// the platform side (MessageBridge) and the recorded audio calls (RecordingAudio).
#pragma once

#include <string>
#include <string_view>

namespace eng {

// Appends `text` to `out` as a JSON string literal, quotes included. Quote and backslash are
// escaped, control characters become \n \t \r \b \f or \u00xx (lower-case hex), and every
// other byte, UTF-8 sequences included, is copied unchanged.
void appendJsonString(std::string& out, std::string_view text);

} // namespace eng

/*
 * Prefixes one line and writes it to std::cerr, unbuffered by default.
 */
#include "engine/Log.h"

#include <iostream>

namespace eng {

void logLine(std::string_view line) {
    std::cerr << "nugget-rush: " << line << '\n';
}

} // namespace eng

// FloatCharconv: the floating-point std::to_chars and std::from_chars that the C++ library
// of the browser toolchain (libc++ 14) does not have yet, so the engine's number formatting
// compiles unchanged for the browser. The browser build force-includes this header into
// every file; the desktop's library has these calls and never sees it.
//
// to_chars without a format writes the shortest text that reads back as the same value,
// fixed or scientific, whichever is shorter (fixed on a tie); with chars_format::general
// and a precision it writes what printf's %.*g does. from_chars reads what strtod reads,
// less leading blanks and a '+' sign, and leaves `value` untouched on an error.
#pragma once

#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000

namespace std {

to_chars_result to_chars(char* first, char* last, double value);
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

} // namespace std

#endif

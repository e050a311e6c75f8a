// Implements no engine interface: the floating-point charconv the browser's C++ library lacks.
// Lacks: nothing.
//
// FloatCharconv: the floating-point std::to_chars and std::from_chars that the C++ library
// of the browser toolchain (libc++ 14) does not have yet, so the engine's number formatting
// compiles unchanged for the browser. The browser build force-includes this header into
// every file; there the std:: calls below forward to the eng:: functions. The desktop's
// library has the std:: calls itself, so there only the eng:: functions are declared (the
// desktop tests compare them against the real ones).
//
// Every writer puts its text into [first, last) and returns one past its last character
// with errc(); when the text does not fit it returns {last, errc::value_too_large} and the
// range holds leftover characters.
#pragma once

#include <charconv>

namespace eng {

// The shortest text that reads back as exactly `value` (as a double, or as a float for the
// float overload), fixed or scientific, whichever is shorter (fixed on a tie): what
// std::to_chars(first, last, value) writes. Fixed text of a large value spells its exact
// digits ("123456789012345683968"), as %.0f does; infinities and NaNs are "inf", "-inf",
// "nan", "-nan".
std::to_chars_result shortestToChars(char* first, char* last, double value);
std::to_chars_result shortestToChars(char* first, char* last, float value);

// What printf's %.*f, %.*e or %.*g writes for chars_format::fixed, scientific or general
// (a negative precision means 6). chars_format::hex is not supported (asserts).
std::to_chars_result precisionToChars(char* first, char* last, double value,
                                      std::chars_format format, int precision);

// Reads a double the way std::from_chars(first, last, value) does with
// chars_format::general, the only format supported (asserts otherwise): an optional '-',
// then decimal digits with an optional point and exponent, or "inf", "infinity", "nan",
// "nan(...)" in any case. No leading blanks, no '+', no "0x" form: "0x1p3" reads as the 0
// before the x. Returns one past the text read with errc(); invalid_argument with `first`
// when nothing can be read; result_out_of_range past the text when it is beyond the double
// range or so small it rounds to zero (subnormal results are read). `value` changes only on
// success.
std::from_chars_result doubleFromChars(const char* first, const char* last, double& value,
                                       std::chars_format format = std::chars_format::general);

} // namespace eng

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000

namespace std {

inline to_chars_result to_chars(char* first, char* last, double value) {
    return eng::shortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
    return eng::shortestToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                                int precision) {
    return eng::precisionToChars(first, last, value, format, precision);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return eng::doubleFromChars(first, last, value, format);
}

} // namespace std

#endif

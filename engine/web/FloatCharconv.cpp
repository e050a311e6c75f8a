// FloatCharconv: printf and strtod do the digit work; this file only picks the shortest
// text and maps their results onto the charconv contract.
#include "engine/web/FloatCharconv.h"

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 17000

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) {
        return {last, std::errc::value_too_large};
    }
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

std::string printed(const char* format, int precision, double value) {
    char buffer[400];
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return {buffer, static_cast<std::size_t>(length > 0 ? length : 0)};
}

// `readsBack` tells whether a text parses to the value being written, so the same search
// serves floats (read with strtof) and doubles.
template <typename ReadsBack>
std::string shortest(double value, int maxDigits, ReadsBack readsBack) {
    int digits = 1;
    std::string scientific = printed("%.*e", 0, value);
    while (digits < maxDigits && !readsBack(scientific)) {
        ++digits;
        scientific = printed("%.*e", digits - 1, value);
    }
    const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
    const int decimals = digits - 1 - exponent;
    std::string fixed = printed("%.*f", decimals > 0 ? decimals : 0, value);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

} // namespace

namespace std {

to_chars_result to_chars(char* first, char* last, double value) {
    return copyOut(first, last, shortest(value, 17, [value](const string& text) {
                       return std::strtod(text.c_str(), nullptr) == value;
                   }));
}

to_chars_result to_chars(char* first, char* last, float value) {
    return copyOut(first, last, shortest(value, 9, [value](const string& text) {
                       return std::strtof(text.c_str(), nullptr) == value;
                   }));
}

to_chars_result to_chars(char* first, char* last, double value, chars_format format,
                         int precision) {
    const char* pattern = format == chars_format::fixed        ? "%.*f"
                          : format == chars_format::scientific ? "%.*e"
                                                               : "%.*g";
    return copyOut(first, last, printed(pattern, precision, value));
}

from_chars_result from_chars(const char* first, const char* last, double& value, chars_format) {
    const string text(first, last);
    if (text.empty() || text.front() == '+' || text.front() == ' ' || text.front() == '\t' ||
        text.front() == '\n') {
        return {first, errc::invalid_argument};
    }
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    const from_chars_result result{first + (end - text.c_str()), errc()};
    if (end == text.c_str()) {
        return {first, errc::invalid_argument};
    }
    if (errno == ERANGE) {
        return {result.ptr, errc::result_out_of_range};
    }
    value = parsed;
    return result;
}

} // namespace std

#endif

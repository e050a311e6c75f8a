// FloatCharconv: printf and strtod do the digit work; this file only picks the shortest
// text and maps their results onto the charconv contract.
#include "engine/web/FloatCharconv.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

std::to_chars_result copyOut(char* first, char* last, const std::string& text) {
    if (static_cast<std::ptrdiff_t>(text.size()) > last - first) {
        return {last, std::errc::value_too_large};
    }
    return {std::copy(text.begin(), text.end(), first), std::errc()};
}

// Sized by a first dry run: a large precision or %f of a large value runs to hundreds of
// characters.
std::string printed(const char* format, int precision, double value) {
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    if (length <= 0) {
        return {};
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
}

// A decimal in scientific form: digits[0].digits[1...] times ten to the exponent.
struct Decimal {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// `value` rounded to `digits` significant digits, the nearest such decimal.
Decimal nearestDecimal(double value, int digits) {
    const std::string text = printed("%.*e", digits - 1, value);
    Decimal decimal;
    decimal.negative = text.front() == '-';
    const std::size_t e = text.find('e');
    for (std::size_t i = decimal.negative ? 1 : 0; i < e; ++i) {
        if (text[i] != '.') {
            decimal.digits += text[i];
        }
    }
    decimal.exponent = std::atoi(text.c_str() + e + 1);
    return decimal;
}

// The next decimal up in magnitude with as many digits; false when that needs one more
// digit (9.99 to 10.0), which as the one-digit 1e+1 was already tried and failed.
bool stepUp(Decimal& decimal) {
    for (auto digit = decimal.digits.rbegin(); digit != decimal.digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return true;
        }
        *digit = '0';
    }
    return false;
}

std::string scientificText(const Decimal& decimal) {
    std::string text = decimal.negative ? "-" : "";
    text += decimal.digits.front();
    if (decimal.digits.size() > 1) {
        text += '.';
        text.append(decimal.digits, 1);
    }
    char exponent[8];
    std::snprintf(exponent, sizeof exponent, "e%+03d", decimal.exponent);
    return text + exponent;
}

// Whole numbers are spelled with their exact digits, as the desktop's library does; the
// others with the decimal's digits, which are exactly as many as the value needs.
std::string fixedText(double value, const Decimal& decimal) {
    const int point = decimal.exponent + 1;
    if (point >= static_cast<int>(decimal.digits.size())) {
        return printed("%.*f", 0, value);
    }
    std::string text = decimal.negative ? "-" : "";
    if (point <= 0) {
        return text + "0." + std::string(static_cast<std::size_t>(-point), '0') + decimal.digits;
    }
    const auto wholeDigits = static_cast<std::size_t>(point);
    return text + decimal.digits.substr(0, wholeDigits) + "." + decimal.digits.substr(wholeDigits);
}

std::string shorterText(double value, const Decimal& decimal) {
    std::string fixed = fixedText(value, decimal);
    std::string scientific = scientificText(decimal);
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

// `read` parses a text back in the precision being written (strtof for floats, strtod for
// doubles), so the same search serves both.
template <typename Read> std::string shortest(double value, int maxDigits, Read read) {
    if (!std::isfinite(value)) {
        return printed("%.*g", 0, value);
    }
    for (int digits = 1;; ++digits) {
        const Decimal nearest = nearestDecimal(value, digits);
        const double nearestRead = read(scientificText(nearest));
        if (nearestRead == value || digits == maxDigits) {
            return shorterText(value, nearest);
        }
        // Above a power of two the values lie twice as far apart as below it, so when the
        // nearest decimal reads back as the value below, the next one up may still fit.
        Decimal above = nearest;
        if (std::fabs(nearestRead) < std::fabs(value) && stepUp(above) &&
            read(scientificText(above)) == value) {
            return shorterText(value, above);
        }
    }
}

} // namespace

std::to_chars_result shortestToChars(char* first, char* last, double value) {
    return copyOut(first, last, shortest(value, 17, [](const std::string& text) {
                       return std::strtod(text.c_str(), nullptr);
                   }));
}

std::to_chars_result shortestToChars(char* first, char* last, float value) {
    return copyOut(first, last, shortest(value, 9, [](const std::string& text) {
                       return static_cast<double>(std::strtof(text.c_str(), nullptr));
                   }));
}

std::to_chars_result precisionToChars(char* first, char* last, double value,
                                      std::chars_format format, int precision) {
    assert(format != std::chars_format::hex &&
           "hexadecimal to_chars has no stand-in: write fixed, scientific or general");
    const char* pattern = format == std::chars_format::fixed        ? "%.*f"
                          : format == std::chars_format::scientific ? "%.*e"
                                                                    : "%.*g";
    return copyOut(first, last, printed(pattern, precision, value));
}

std::from_chars_result doubleFromChars(const char* first, const char* last, double& value,
                                       std::chars_format format) {
    assert(format == std::chars_format::general &&
           "from_chars has a stand-in for chars_format::general only: read other forms by hand");
    (void)format;
    // strtod also skips blanks, takes a '+' and reads "0x" hexadecimal; from_chars does none
    // of that, so blanks and '+' are refused and a "0x" text is cut to its leading 0.
    std::string text(first, last);
    if (text.empty() || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        return {first, std::errc::invalid_argument};
    }
    const std::size_t digitsAt = text.front() == '-' ? 1 : 0;
    if (text.compare(digitsAt, 2, "0x") == 0 || text.compare(digitsAt, 2, "0X") == 0) {
        text.resize(digitsAt + 1);
    }
    const int callersErrno = errno;
    errno = 0;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    const bool outOfRange = errno == ERANGE;
    errno = callersErrno;
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* ptr = first + (end - text.c_str());
    // strtod reports ERANGE for subnormal results too; only a zero or an infinity from a
    // non-zero, finite text is out of the double range.
    if (outOfRange && (parsed == 0.0 || std::isinf(parsed))) {
        return {ptr, std::errc::result_out_of_range};
    }
    value = parsed;
    return {ptr, std::errc()};
}

} // namespace eng

/*
 * Answers each request for a number, text, truth value or container from whichever type a value
 * holds. The accessors switch on the type tag, which is the variant's index, so the Type
 * enumerators and the variant's alternatives must stay in the same order or std::get throws.
 * Strings pass through parsers that read the leading number and ignore what follows, and asFloat
 * and asBool build on asDouble. Equality compares nested containers by their contents.
 */
#include "engine/Value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <string_view>

namespace eng {

namespace {

std::string_view skipBlanks(std::string_view text) {
    std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
    // Text of nothing but blanks becomes an empty view, so callers test empty() before front().
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// atoi's behaviour without its undefined overflow: out-of-range text clamps.
int parseInt(std::string_view text) {
    text = skipBlanks(text);
    bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    long long magnitude = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        // The cap is 2147483648, one above INT_MAX, so that "-2147483648" survives the negation
        // below. Capping at each digit keeps the product far inside long long however long the
        // text is: "99999999999" sticks at the cap and then clamps to 2147483647.
        magnitude = std::min(magnitude * 10 + (c - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    long long signedValue = negative ? -magnitude : magnitude;
    return static_cast<int>(std::clamp<long long>(signedValue, INT_MIN, INT_MAX));
}

// Underflow and overflow both report out-of-range from from_chars; tell them apart by the
// shape of the text: a tiny magnitude starts with "0" or "." or has a negative exponent.
bool isTinyMagnitude(std::string_view number) {
    // front() needs a non-empty number; an out-of-range result guarantees one, since from_chars
    // must have matched digits first. "1e-400" counts as tiny, "1e400" does not.
    std::string_view digits = number.substr(number.front() == '-' ? 1 : 0);
    return digits.empty() || digits.front() == '0' || digits.front() == '.' ||
           number.find("e-") != std::string_view::npos ||
           number.find("E-") != std::string_view::npos;
}

// atof's behaviour, but independent of the C locale's decimal point.
double parseDouble(std::string_view text) {
    text = skipBlanks(text);
    if (!text.empty() && text.front() == '+') {
        // from_chars takes a minus but no plus, so the plus is dropped by hand. Without the next
        // test "+-5" would then read as -5.
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return 0.0;
        }
    }
    double result = 0.0;
    std::from_chars_result parsed = std::from_chars(text.data(), text.data() + text.size(), result);
    if (parsed.ec == std::errc::result_out_of_range) {
        // Ends where the match ended, so an "e-" in trailing text cannot sway the choice between
        // zero and infinity.
        std::string_view number(text.data(), static_cast<std::size_t>(parsed.ptr - text.data()));
        bool negative = number.front() == '-';
        double magnitude = isTinyMagnitude(number) ? 0.0 : HUGE_VAL;
        return negative ? -magnitude : magnitude;
    }
    return parsed.ec == std::errc() ? result : 0.0;
}

int truncateToInt(double v) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it and for
    // values outside the int range.
    if (std::isnan(v)) {
        return 0;
    }
    if (v <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    if (v >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    return static_cast<int>(v);
}

float narrowToFloat(double v) {
    // Converting a double beyond the float range is undefined, so round by hand there the way
    // the hardware would: up to the midpoint above FLT_MAX is FLT_MAX, from it on infinity.
    // "3.40282347e+38", the nine-digit text of FLT_MAX, lies just above FLT_MAX.
    constexpr double kMax = static_cast<double>(std::numeric_limits<float>::max());
    // FLT_MAX is 2^128 - 2^104, so halfway from there to 2^128 is 2^128 - 2^103.
    const double overflowFrom = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
    double magnitude = std::fabs(v);
    if (magnitude > kMax) {
        float saturated = magnitude >= overflowFrom ? std::numeric_limits<float>::infinity()
                                                    : std::numeric_limits<float>::max();
        return v < 0 ? -saturated : saturated;
    }
    return static_cast<float>(v);
}

std::string formatReal(double v) {
    // Nine significant digits with sign, point and exponent fit easily in 64 characters, so the
    // conversion cannot run out of room. 0.1f, widened to double, comes out as "0.100000001".
    std::array<char, 64> buffer{};
    std::to_chars_result written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v,
                                                 std::chars_format::general, 9);
    return {buffer.data(), written.ptr};
}

} // namespace

Value::Value(ValueMap v) : mData(std::make_shared<const ValueMap>(std::move(v))) {}

Value::Value(ValueVector v) : mData(std::make_shared<const ValueVector>(std::move(v))) {}

int Value::asInt() const {
    switch (getType()) {
    case Type::Integer:
        return std::get<int>(mData);
    case Type::Real:
        return truncateToInt(std::get<double>(mData));
    case Type::String:
        // Stops at a point or exponent: "1e3" gives 1 here but 1000 from asDouble().
        return parseInt(std::get<std::string>(mData));
    case Type::Boolean:
        return std::get<bool>(mData) ? 1 : 0;
    default:
        return 0;
    }
}

float Value::asFloat() const {
    return narrowToFloat(asDouble());
}

double Value::asDouble() const {
    switch (getType()) {
    case Type::Integer:
        return std::get<int>(mData);
    case Type::Real:
        return std::get<double>(mData);
    case Type::String:
        return parseDouble(std::get<std::string>(mData));
    case Type::Boolean:
        return std::get<bool>(mData) ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

std::string Value::asString() const {
    switch (getType()) {
    case Type::Integer:
        return std::to_string(std::get<int>(mData));
    case Type::Real:
        return formatReal(std::get<double>(mData));
    case Type::String:
        return std::get<std::string>(mData);
    case Type::Boolean:
        return std::get<bool>(mData) ? "true" : "false";
    default:
        return {};
    }
}

bool Value::asBool() const {
    switch (getType()) {
    case Type::Boolean:
        return std::get<bool>(mData);
    case Type::String:
        // "false" and "yes" have no leading number and so read as false; "0.5" reads as true.
        return std::get<std::string>(mData) == "true" || asDouble() != 0.0;
    default:
        return asDouble() != 0.0;
    }
}

const ValueMap& Value::asValueMap() const {
    static const ValueMap empty;
    const auto* map = std::get_if<std::shared_ptr<const ValueMap>>(&mData);
    // The static empty map gives other types something to return by reference that outlives the
    // call.
    return map != nullptr ? **map : empty;
}

const ValueVector& Value::asValueVector() const {
    static const ValueVector empty;
    const auto* vector = std::get_if<std::shared_ptr<const ValueVector>>(&mData);
    return vector != nullptr ? **vector : empty;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: Integer 1 and Real 1.0 are unequal.
    if (getType() != other.getType()) {
        return false;
    }
    switch (getType()) {
    case Type::Map:
        // Comparing the variants would compare the shared pointers, making equal maps built
        // separately differ.
        return asValueMap() == other.asValueMap();
    case Type::Vector:
        return asValueVector() == other.asValueVector();
    default:
        return mData == other.mData;
    }
}

} // namespace eng

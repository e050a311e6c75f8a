// The browser build's floating-point charconv stand-ins against the desktop library's own
// std::to_chars and std::from_chars: the same text for every value, the same reading of
// every text.
#include "engine/web/FloatCharconv.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using Limits = std::numeric_limits<double>;
using FloatLimits = std::numeric_limits<float>;

// Large enough for the longest text asked for below: a minus sign, "0." and 1100 decimals make
// 1103 characters. Every helper relies on this, printfG most of all, since snprintf returns the
// full length even when it had to cut the text.
constexpr std::size_t kRoom = 2000;

// The reference side of the shortest-text tests. to_chars writes no terminating zero, so the
// string is built from the range up to the returned end pointer.
template <typename T> std::string libraryShortest(T value) {
    std::vector<char> buffer(kRoom);
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    EXPECT_EQ(result.ec, std::errc());
    return {buffer.data(), result.ptr};
}

// Keeps the type of the value, because the shortest text depends on it: 0.1f needs only "0.1" as a
// float but 0.10000000149011612 once widened to double.
template <typename T> std::string standInShortest(T value) {
    std::vector<char> buffer(kRoom);
    const std::to_chars_result result =
        eng::shortestToChars(buffer.data(), buffer.data() + buffer.size(), value);
    EXPECT_EQ(result.ec, std::errc());
    return {buffer.data(), result.ptr};
}

// The reference for a given format and precision; standInPrecision takes the same arguments, so
// the two results can be compared directly.
std::string libraryPrecision(double value, std::chars_format format, int precision) {
    std::vector<char> buffer(kRoom);
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    EXPECT_EQ(result.ec, std::errc());
    return {buffer.data(), result.ptr};
}

std::string standInPrecision(double value, std::chars_format format, int precision) {
    std::vector<char> buffer(kRoom);
    const std::to_chars_result result = eng::precisionToChars(
        buffer.data(), buffer.data() + buffer.size(), value, format, precision);
    EXPECT_EQ(result.ec, std::errc());
    return {buffer.data(), result.ptr};
}

// Serves both as a second reference for the general format and to print values in failure
// messages. Callers pass 17 digits for a double and 9 for a float, enough to tell any two finite
// values of that type apart. A negative precision counts as none given, which means six.
std::string printfG(double value, int precision) {
    std::vector<char> buffer(kRoom);
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*g", precision, value);
    return {buffer.data(), static_cast<std::size_t>(length)};
}

// Every power of two is where the gap to the next value below halves, so the shortest text
// there can lie on the far side of the value; the rest are the usual suspects.
std::vector<double> edgeDoubles() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  Limits::denorm_min(),
                                  -Limits::denorm_min(),
                                  3 * Limits::denorm_min(),
                                  std::nextafter(Limits::min(), 0.0),
                                  Limits::min(),
                                  Limits::max(),
                                  Limits::lowest(),
                                  std::nextafter(Limits::max(), 0.0),
                                  0.1,
                                  0.2,
                                  0.3,
                                  1.0 / 3.0,
                                  2.0 / 3.0,
                                  1e21,
                                  1e22,
                                  1e23,
                                  9.999999999999999e22,
                                  1e-7,
                                  1e-5,
                                  5e-5,
                                  0.001,
                                  123456.789,
                                  1.2345678901234568e20,
                                  1e15,
                                  1e16,
                                  1e17,
                                  9007199254740992.0,
                                  9007199254740994.0,
                                  std::nextafter(1.0, 2.0),
                                  std::nextafter(1.0, 0.0),
                                  -47.3125,
                                  469.0,
                                  static_cast<double>(0.1f),
                                  Limits::infinity(),
                                  -Limits::infinity(),
                                  Limits::quiet_NaN(),
                                  -Limits::quiet_NaN()};
    // From the smallest subnormal, 2^-1074, to the largest power of two a double holds, 2^1023.
    // ldexp gives each of them exactly.
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        values.push_back(std::ldexp(1.0, exponent));
    }
    // Whole numbers of both signs with one to four digits, from -1000 to 995.
    for (int whole = -1000; whole <= 1000; whole += 7) {
        values.push_back(whole);
    }
    // The products are exact up to 1e22. Beyond that each multiplication may round, so the later
    // values can lie beside a power of ten and need many digits. The reciprocals do the same for
    // negative exponents.
    for (double power = 1; power < 1e300; power *= 10) {
        values.push_back(power);
        values.push_back(1 / power);
    }
    return values;
}

std::vector<float> edgeFloats() {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 FloatLimits::denorm_min(),
                                 FloatLimits::min(),
                                 std::nextafter(FloatLimits::min(), 0.0f),
                                 FloatLimits::max(),
                                 FloatLimits::lowest(),
                                 0.1f,
                                 1.0f / 3.0f,
                                 -2.5e-8f,
                                 123456.789f,
                                 16777216.0f,
                                 16777218.0f,
                                 3.4028235e38f,
                                 1e-7f,
                                 469.0f,
                                 -47.3125f,
                                 0.75f,
                                 std::nextafter(1.0f, 2.0f),
                                 FloatLimits::infinity(),
                                 -FloatLimits::infinity(),
                                 FloatLimits::quiet_NaN()};
    // The same walk for float, whose smallest subnormal is 2^-149 and whose largest power of two
    // is 2^127.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        values.push_back(std::ldexp(1.0f, exponent));
    }
    return values;
}

// ---- Shortest text --------------------------------------------------------------------

TEST(FloatCharconvTest, ShortestDoubleTextMatchesTheLibrary) {
    // Comparing text and not values lets the list hold NaN, which never equals itself, and -0.0,
    // which equals 0.0 but is written differently.
    for (double value : edgeDoubles()) {
        EXPECT_EQ(standInShortest(value), libraryShortest(value)) << "for " << printfG(value, 17);
    }
}

TEST(FloatCharconvTest, ShortestFloatTextMatchesTheLibrary) {
    std::vector<float> values = edgeFloats();
    // A fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::uint32_t> bits;
    for (int i = 0; i < 20000; ++i) {
        // Random bits spread the values evenly over all exponents, subnormals included. A uniform
        // range of floats would give almost nothing but large numbers.
        values.push_back(std::bit_cast<float>(bits(random)));
    }
    for (float value : values) {
        // About one random pattern in 256 is a NaN with arbitrary payload bits. Those are left
        // out, along with the quiet NaN from the edge list; the double test above does compare NaN
        // text.
        if (!std::isnan(value)) {
            EXPECT_EQ(standInShortest(value), libraryShortest(value))
                << "for " << printfG(value, 9);
        }
    }
}

TEST(FloatCharconvTest, RandomDoublesMatchTheLibraryAndReadBackExactly) {
    std::mt19937_64 random(1222);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_int_distribution<int> decimals(0, 6);
    std::uniform_int_distribution<int> whole(-100000, 100000);
    int mismatches = 0;
    for (int i = 0; i < 40000 && mismatches < 10; ++i) {
        // Half raw bit patterns over the whole range, half short decimals like the game's.
        const double value = i % 2 == 0 ? std::bit_cast<double>(bits(random))
                                        : whole(random) / std::pow(10.0, decimals(random));
        // Raw patterns can be infinite or NaN. A NaN's payload is not part of its text, so it
        // could not pass the bit comparison below.
        if (!std::isfinite(value)) {
            continue;
        }
        const std::string text = standInShortest(value);
        double read = 0;
        const std::from_chars_result parsed =
            eng::doubleFromChars(text.data(), text.data() + text.size(), read);
        // The end pointer must reach the end of the text, or a reader that stopped early would go
        // unnoticed. Comparing bits also tells -0.0 from 0.0, which == does not.
        const bool same = text == libraryShortest(value) && parsed.ec == std::errc() &&
                          parsed.ptr == text.data() + text.size() &&
                          std::bit_cast<std::uint64_t>(read) == std::bit_cast<std::uint64_t>(value);
        EXPECT_TRUE(same) << printfG(value, 17) << " written as " << text << ", library "
                          << libraryShortest(value) << ", read back as " << printfG(read, 17);
        // Only mismatches move the counter, so a good run goes through all 40000 rounds.
        mismatches += same ? 0 : 1;
    }
}

// ---- Given precision ------------------------------------------------------------------

TEST(FloatCharconvTest, PrecisionTextMatchesTheLibraryAndPrintf) {
    const double values[] = {0.0,
                             -0.0,
                             0.1,
                             1.0 / 3.0,
                             123456.789,
                             1e21,
                             1e-7,
                             5e-5,
                             -2.5,
                             0.000123456789,
                             1e100,
                             469.0,
                             Limits::max(),
                             Limits::min(),
                             Limits::denorm_min(),
                             static_cast<double>(0.1f),
                             Limits::infinity(),
                             -Limits::infinity()};
    // A negative precision is treated as six, and 0 counts as 1 in the general format. 40 goes
    // past the 17 digits that identify a double, so the exact binary value must be spelled out:
    // 0.1 goes on as 0.1000000000000000055511...
    const int precisions[] = {-1, 0, 1, 2, 6, 9, 17, 40};
    const std::chars_format formats[] = {std::chars_format::general, std::chars_format::fixed,
                                         std::chars_format::scientific};
    for (double value : values) {
        for (int precision : precisions) {
            // The general format is held against printf here and against the library in the loop
            // below. The other two formats have only the library as reference.
            EXPECT_EQ(standInPrecision(value, std::chars_format::general, precision),
                      printfG(value, precision))
                << "%.*g of " << printfG(value, 17) << " at " << precision;
            for (std::chars_format format : formats) {
                EXPECT_EQ(standInPrecision(value, format, precision),
                          libraryPrecision(value, format, precision))
                    << "format " << static_cast<int>(format) << " of " << printfG(value, 17)
                    << " at " << precision;
            }
        }
    }
}

// These texts are far longer than ordinary numbers need, which would expose a fixed internal
// buffer or digits cut off at some limit.
TEST(FloatCharconvTest, LongPrecisionTextIsWrittenInFull) {
    struct Case {
        double value;
        std::chars_format format;
        int precision;
    };
    // Some rows ask for more digits than the value has, so zeros must fill the rest. The smallest
    // subnormal has 751 significant digits, fewer than the 761 asked for, and ends at decimal
    // 1074, short of 1100. 0.1 ends after 55 decimals, which leaves 945 zeros.
    const Case cases[] = {
        {1e300, std::chars_format::fixed, 500},
        {Limits::max(), std::chars_format::fixed, 20},
        {Limits::denorm_min(), std::chars_format::scientific, 760},
        {0.1, std::chars_format::fixed, 1000},
        {-Limits::denorm_min(), std::chars_format::fixed, 1100},
    };
    for (const Case& c : cases) {
        const std::string text = standInPrecision(c.value, c.format, c.precision);
        EXPECT_EQ(text, libraryPrecision(c.value, c.format, c.precision)) << "at " << c.precision;
        // Makes sure the case really is a long one. The shortest here is the largest double with
        // 20 decimals: 309 digits, a point and 20 more make 330 characters.
        EXPECT_GT(text.size(), 300u);
    }
}

// ---- Room in the buffer ---------------------------------------------------------------

TEST(FloatCharconvTest, TextThatDoesNotFitReportsValueTooLarge) {
    // Takes the expected text and a function that writes it between two pointers, then tries every
    // buffer size from zero up to the exact one.
    auto check = [](const std::string& expected, auto write) {
        std::vector<char> buffer(expected.size());
        char* first = buffer.data();
        // The buffer has exactly as many characters as the text, so a writer that wants room for a
        // terminating zero or a spare character fails here.
        std::to_chars_result fits = write(first, first + buffer.size());
        EXPECT_EQ(fits.ec, std::errc()) << expected;
        EXPECT_EQ(fits.ptr, first + buffer.size()) << expected;
        EXPECT_EQ(std::string(first, fits.ptr), expected);
        // Every smaller size must fail in the same way, with the pointer at the end of the room
        // given. For "0.1" those sizes are 0, 1 and 2.
        for (std::size_t room = 0; room < expected.size(); ++room) {
            std::to_chars_result tooSmall = write(first, first + room);
            EXPECT_EQ(tooSmall.ec, std::errc::value_too_large) << expected << " in " << room;
            EXPECT_EQ(tooSmall.ptr, first + room) << expected << " in " << room;
        }
    };
    // Sign, point and exponent all appear, so the room runs out in each part of the text in turn.
    check("-1.25e-300",
          [](char* first, char* last) { return eng::shortestToChars(first, last, -1.25e-300); });
    // The f suffix selects the float text; the same value as a double would need many more
    // characters.
    check("0.1", [](char* first, char* last) { return eng::shortestToChars(first, last, 0.1f); });
    check("3.14159", [](char* first, char* last) {
        return eng::precisionToChars(first, last, 3.14159265, std::chars_format::general, 6);
    });
    // A single character, so an empty buffer is the only one too small.
    check("0", [](char* first, char* last) { return eng::shortestToChars(first, last, 0.0); });
}

// ---- Reading --------------------------------------------------------------------------

TEST(FloatCharconvTest, ReadingMatchesTheLibrary) {
    // The first rows have no number at the start: from_chars skips no white space and takes no
    // plus sign. Then come numbers with something left over, such as "1e+", where only the 1
    // counts, and "0x1p3", where reading stops after the 0. The last rows probe range and
    // rounding: 2.5e-324 is just over half the smallest subnormal and rounds up to it, 2e-324
    // rounds to zero, and 9007199254740993 lies midway between two doubles and goes to the even
    // one, ...992.
    const std::string texts[] = {
        "",
        "abc",
        "+1",
        "+inf",
        " 1",
        "\t1",
        "\n1",
        "\r1",
        "\v1",
        "\f1",
        "-",
        "-abc",
        "- 1",
        "-+1",
        ".",
        "-.",
        "e5",
        "1e",
        "1e+",
        "1e-x",
        "1.5e3x",
        ".5",
        "-.5",
        "5.",
        "0",
        "-0",
        "007",
        "1,5",
        "1_000",
        "12 34",
        "0x1p3",
        "-0x10",
        "0X1A",
        "0x",
        "inf",
        "-inf",
        "INF",
        "Infinity",
        "-infinity",
        "infinit",
        "infx",
        "nan",
        "-NaN",
        "nan(123)",
        "nan(",
        "nanx",
        "1e400",
        "-1e400",
        "1e-400",
        "-1e-400",
        "0e-400",
        "4.9e-324",
        "3e-324",
        "2.5e-324",
        "2e-324",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "0." + std::string(400, '0') + "1",
        "1" + std::string(400, '0'),
        "123456789012345678901234567890",
        "0.1000000000000000055511151231257827021181583404541015625",
        "9007199254740993",
        "3.40282347e+38",
    };
    // None of the texts spells this value, so it shows whether a failed read has written to its
    // output.
    const double untouched = 42.25;
    for (const std::string& text : texts) {
        double libraryValue = untouched;
        double standInValue = untouched;
        const char* first = text.data();
        const char* last = first + text.size();
        const std::from_chars_result library = std::from_chars(first, last, libraryValue);
        const std::from_chars_result standIn = eng::doubleFromChars(first, last, standInValue);
        EXPECT_EQ(static_cast<int>(standIn.ec), static_cast<int>(library.ec)) << '"' << text << '"';
        // Offsets from the start tell how much was consumed: 5 characters of "1.5e3x", but only 1
        // of "1e-x".
        EXPECT_EQ(standIn.ptr - first, library.ptr - first) << '"' << text << '"';
        // For NaN only the sign is compared, because the payload bits may differ between two
        // correct readers.
        if (std::isnan(libraryValue)) {
            EXPECT_TRUE(std::isnan(standInValue)) << '"' << text << '"';
            EXPECT_EQ(std::signbit(standInValue), std::signbit(libraryValue)) << '"' << text << '"';
        } else {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(standInValue),
                      std::bit_cast<std::uint64_t>(libraryValue))
                << '"' << text << "\" read as " << printfG(standInValue, 17) << ", library "
                << printfG(libraryValue, 17);
        }
    }
}

TEST(FloatCharconvTest, ReadingStopsAtTheEndOfTheRange) {
    const std::string text = "1.5e10";
    double value = 0;
    // The range ends after "1.5e", although the digits 10 follow in memory. A reader that looks
    // past the end would return 1.5e10.
    const std::from_chars_result cut = eng::doubleFromChars(text.data(), text.data() + 4, value);
    EXPECT_EQ(cut.ec, std::errc());
    EXPECT_EQ(cut.ptr, text.data() + 3) << "\"1.5e\" is 1.5 and a stray e";
    EXPECT_EQ(value, 1.5);
    // With nothing to read the result is an error and the pointer stays at the start.
    const std::from_chars_result empty = eng::doubleFromChars(text.data(), text.data(), value);
    EXPECT_EQ(empty.ec, std::errc::invalid_argument);
    EXPECT_EQ(empty.ptr, text.data());
}

} // namespace

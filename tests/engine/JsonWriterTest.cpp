/*
 * Checks the exact text JsonWriter produces, spaces included. Calls to key(), value() and the
 * begin and end methods append to one document that str() returns, with the writer adding the
 * commas and colons. Most scalar cases go through a helper that writes one value as a whole
 * document. Numbers have to survive being read back, and values JSON cannot express become null.
 */
#include "engine/JsonWriter.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

using eng::JsonWriter;

// T is deduced from the argument, so its type picks the value() overload: 0.1f and 0.1 take
// different paths.
template <typename T> std::string alone(T v) {
    JsonWriter writer;
    writer.value(v);
    return writer.str();
}

TEST(JsonWriterTest, InsertsCommasAndNestsContainers) {
    JsonWriter writer;
    writer.beginObject();
    writer.key("scene");
    writer.value("play");
    writer.key("targets");
    writer.beginArray();
    writer.beginObject();
    writer.key("x");
    writer.value(1);
    writer.key("y");
    writer.value(2.5f);
    writer.endObject();
    // An empty container between other elements must still get its commas and must not put one
    // inside itself.
    writer.beginArray();
    writer.endArray();
    writer.value(true);
    writer.nullValue();
    writer.endArray();
    writer.key("empty");
    writer.beginObject();
    writer.endObject();
    writer.key("dialog");
    writer.value(nullptr);
    writer.endObject();
    EXPECT_EQ(writer.str(), R"({"scene": "play", "targets": [{"x": 1, "y": 2.5}, [], true, null], )"
                            R"("empty": {}, "dialog": null})");
    EXPECT_TRUE(writer.isComplete());
}

TEST(JsonWriterTest, EscapesStrings) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"a\nb\tc\rd\be\ff", R"("a\nb\tc\rd\be\ff")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x01\x1f\x7f", "\"\\u0001\\u001f\x7f\""},
        {"é金🙂", "\"é金🙂\""},
        {"/<>&'", R"("/<>&'")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(alone(c.in), c.out);
    }
    JsonWriter writer;
    writer.beginObject();
    writer.key("k\"ey");
    writer.value(1);
    writer.endObject();
    EXPECT_EQ(writer.str(), R"({"k\"ey": 1})") << "keys are escaped too";
}

TEST(JsonWriterTest, FormatsNumbers) {
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const double infD = std::numeric_limits<double>::infinity();
    EXPECT_EQ(alone(0), "0");
    EXPECT_EQ(alone(INT_MIN), "-2147483648");
    EXPECT_EQ(alone(LLONG_MIN), "-9223372036854775808");
    EXPECT_EQ(alone(UINT_MAX), "4294967295");
    EXPECT_EQ(alone(ULLONG_MAX), "18446744073709551615");
    // long is a type of its own, distinct from int and long long even where the sizes match, so it
    // needs a case too.
    EXPECT_EQ(alone(-5L), "-5");
    EXPECT_EQ(alone(false), "false");

    struct FloatCase {
        float in;
        const char* out;
    };
    // Whole numbers keep a ".0", but text with an exponent gets none, as in "1e+20". The sign of
    // negative zero is kept, and NaN and infinity become null because JSON has no notation for
    // them.
    const FloatCase floats[] = {
        {469.0f, "469.0"},
        {0.1f, "0.1"},
        {-0.0f, "-0.0"},
        {0.0f, "0.0"},
        {1.0f / 3, "0.33333334"},
        {1e20f, "1e+20"},
        {1.5e-7f, "1.5e-07"},
        {nanF, "null"},
        {-std::numeric_limits<float>::infinity(), "null"},
    };
    for (const FloatCase& c : floats) {
        EXPECT_EQ(alone(c.in), c.out);
    }
    EXPECT_EQ(alone(0.1), "0.1");
    EXPECT_EQ(alone(1.0 / 3), "0.3333333333333333");
    // The same float widened to double shows its rounding error, so floats must be formatted at
    // float precision to give "0.1".
    EXPECT_EQ(alone(static_cast<double>(0.1f)), "0.10000000149011612");
    EXPECT_EQ(alone(1e15), "1e+15");
    EXPECT_EQ(alone(123456789.0), "123456789.0");
    EXPECT_EQ(alone(infD), "null");
}

TEST(JsonWriterTest, FloatTextReadsBackAsTheSameFloat) {
    // The fixed seed makes the generator repeat the same sequence, so a failure can be reproduced.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> spread(-2000.0f, 2000.0f);
    for (int i = 0; i < 2000; ++i) {
        float f = spread(random);
        std::string text = alone(f);
        // Exact equality is intended: the text must carry enough digits for strtof to round back
        // to the identical float.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), f) << text;
    }
}

} // namespace

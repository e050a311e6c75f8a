// The reader of the driver's replies: what the game tests rely on when they read `state`.
#include "JsonValue.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace {

// One reply holds every kind of value at once: null, both booleans, a whole number, a negative
// fraction, strings and two levels of nesting.
TEST(JsonValue, ReadsAReplyOfNestedObjectsArraysAndEveryScalar) {
    const JsonValue reply = JsonValue::parse(
        R"( {"frame": 41, "scene": "play", "dialog": null, "demo": false,
             "play": {"rope": {"angle": -48.5, "increasing": true}, "caught": null},
             "texts": ["$650", "", "Level 1"]} )");
    EXPECT_EQ(reply.size(), 6u);
    EXPECT_EQ(reply["frame"].integer(), 41);
    EXPECT_EQ(reply["scene"], "play");
    EXPECT_TRUE(reply["dialog"].isNull());
    // A key holding null still counts as present; has() is what tells it from a missing key, since
    // both read as null.
    EXPECT_TRUE(reply.has("dialog"));
    EXPECT_FALSE(reply["demo"].boolean());
    EXPECT_EQ(reply["play"]["rope"]["angle"].number(), -48.5);
    EXPECT_TRUE(reply["play"]["rope"]["increasing"].boolean());
    ASSERT_EQ(reply["texts"].size(), 3u);
    EXPECT_EQ(reply["texts"][1].string(), "");
    EXPECT_EQ(reply["texts"][2], "Level 1");
    // Reading past what is there gives null, never a crash.
    EXPECT_FALSE(reply.has("shop"));
    // Each lookup on a null gives null again, so a chain of keys and indices needs no check
    // between its steps.
    EXPECT_TRUE(reply["shop"]["goods"][3].isNull());
    EXPECT_TRUE(reply["texts"][3].isNull());
    EXPECT_FALSE(reply["frame"] == "41") << "a number is no string";
}

TEST(JsonValue, UndoesEveryEscapeOfAString) {
    EXPECT_EQ(JsonValue::parse(R"("a\"b\\c\/d\n\t\r\b\f")").string(), "a\"b\\c/d\n\t\r\b\f");
    // The three escapes need one, two and three bytes of UTF-8.
    EXPECT_EQ(JsonValue::parse(R"("\u0041\u00e9\u20ac")").string(), "A\xC3\xA9\xE2\x82\xAC");
    // A surrogate pair joins into one code point: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, four
    // bytes of UTF-8 and not two groups of three.
    EXPECT_EQ(JsonValue::parse(R"("\ud83d\ude00")").string(), "\xF0\x9F\x98\x80");
    EXPECT_EQ(JsonValue::parse("\"\xC3\xA9\"").string(), "\xC3\xA9") << "UTF-8 passes as is";
}

TEST(JsonValue, ComparesWholeValuesButNotTheKeysOrder) {
    const JsonValue a = JsonValue::parse(R"({"x": 1.5, "y": [true, null], "z": "s"})");
    EXPECT_EQ(a, JsonValue::parse(R"({"z": "s", "y": [true, null], "x": 1.5})"));
    EXPECT_NE(a, JsonValue::parse(R"({"x": 1.5, "y": [true, null]})"));
    EXPECT_NE(a, JsonValue::parse(R"({"x": 1.5, "y": [true], "z": "s"})"));
    EXPECT_NE(a, JsonValue::parse(R"({"x": 1.25, "y": [true, null], "z": "s"})"));
    // The sign of zero counts, so this equality is stricter than == on two doubles, which calls
    // them equal.
    EXPECT_NE(JsonValue::parse("0.0"), JsonValue::parse("-0.0"));
    EXPECT_NE(JsonValue::parse("1"), JsonValue::parse("\"1\""));
    EXPECT_EQ(a.without("z"), JsonValue::parse(R"({"x": 1.5, "y": [true, null]})"));
    // Removing a key that is not there changes nothing and does not throw.
    EXPECT_EQ(a.without("w"), a);
}

TEST(JsonValue, RefusesMalformedTextAndReadsOfTheWrongKind) {
    // Beside broken syntax, the list holds text left over after a complete value, a key given
    // twice and a raw line break inside a string.
    const char* malformed[] = {
        "",
        "{",
        R"({"a": 1,})",
        R"({"a" 1})",
        "[1 2]",
        R"("open)",
        R"("\x")",
        R"("\u12")",
        "tru",
        "{\"a\": 1} 2",
        R"({"a": 1, "a": 2})",
        "\"a\nb\"",
    };
    for (const char* text : malformed) {
        EXPECT_THROW(JsonValue::parse(text), std::runtime_error) << text;
    }
    const JsonValue number = JsonValue::parse("2.5");
    EXPECT_THROW(number.string(), std::runtime_error);
    EXPECT_THROW(number.integer(), std::runtime_error) << "not a whole number";
    EXPECT_THROW(JsonValue::parse("null").boolean(), std::runtime_error);
    // An empty object is not taken for an empty array.
    EXPECT_THROW(JsonValue::parse("{}").items(), std::runtime_error);
}

} // namespace

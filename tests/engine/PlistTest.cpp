/*
 * Pins down the lenient conversions of Value and the property list reader and writer that carry
 * it. The Value tests fix what each type yields when it is read as another; the plist tests then
 * write maps to text, read them back and compare by content and type. Malformed or truncated
 * documents must give an empty map, not a partial one, and random damage may alter no more entries
 * than it has hits. The last test repeats the round trip through real files in a temporary
 * directory.
 */
#include "engine/Plist.h"

#include "TempDirectory.h"
#include "engine/FileUtils.h"
#include "engine/Value.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace eng {

// Readable failure messages for maps of values.
void PrintTo(const Value& value, std::ostream* out) {
    // Maps and vectors need their own branches because asString() gives an empty text for
    // containers. PrintToString prints them element by element and finds this overload again for
    // nested values, which works because it lives in the same namespace as Value. The quotes keep
    // the string "1" apart from the integer 1 in a failure message.
    switch (value.getType()) {
    case Value::Type::Map:
        *out << ::testing::PrintToString(value.asValueMap());
        break;
    case Value::Type::Vector:
        *out << ::testing::PrintToString(value.asValueVector());
        break;
    case Value::Type::String:
        *out << '"' << value.asString() << '"';
        break;
    default:
        *out << value.asString();
    }
}

} // namespace eng

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// ---- Value conversions ----------------------------------------------------------------

TEST(ValueTest, AsIntConvertsLeniently) {
    struct Case {
        Value value;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Reals are cut towards zero and clamped to the int range, with NaN read as 0. Strings skip
    // leading blanks, take an optional sign and digits, and stop at the first other character: "
    // -17xyz" gives -17 and "12.9" gives 12. Text with no leading number, a null value and a
    // container all give 0.
    const Case cases[] = {
        {Value(42), 42},
        {Value(3.99), 3},
        {Value(-3.99), -3},
        {Value(1e20), INT_MAX},
        {Value(-1e20), INT_MIN},
        {Value(std::nan("")), 0},
        {Value(-inf), INT_MIN},
        {Value("  -17xyz"), -17},
        {Value("+8"), 8},
        {Value("12.9"), 12},
        {Value("abc"), 0},
        {Value(""), 0},
        {Value("99999999999"), INT_MAX},
        {Value("-2147483648"), INT_MIN},
        {Value("-99999999999"), INT_MIN},
        {Value(true), 1},
        {Value(), 0},
        {Value(ValueMap{{"a", Value(1)}}), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.expected) << "from " << c.value.asString();
    }
}

TEST(ValueTest, AsDoubleAndAsFloatConvertLeniently) {
    struct Case {
        Value value;
        double expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // Text is parsed as far as it forms a number, so " 2.5e3 trailing" gives 2500, while "+-1" has
    // two signs and gives 0. Numbers too small for a double become 0 and those too large become
    // infinity with their sign. The 0.1f case expects the widened float, which differs from the
    // double 0.1.
    const Case cases[] = {
        {Value(7), 7.0},
        {Value(0.1f), static_cast<double>(0.1f)},
        {Value(" 2.5e3 trailing"), 2500.0},
        {Value("-.5"), -0.5},
        {Value("+1.25"), 1.25},
        {Value("+-1"), 0.0},
        {Value("1e-400"), 0.0},
        {Value("0." + std::string(400, '0') + "1"), 0.0},
        {Value("1e400"), inf},
        {Value("-1e400"), -inf},
        {Value("x1"), 0.0},
        {Value(false), 0.0},
        {Value(), 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.asDouble(), c.expected) << "from " << c.value.asString();
    }
    // Finite doubles beyond the float range become infinities instead of being clamped, unlike the
    // int conversion.
    EXPECT_EQ(Value(1e300).asFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value(-1e300).asFloat(), -std::numeric_limits<float>::infinity());
    // What decides these cases is the midpoint between the largest float and 2 to the power 128,
    // about 3.40282357e38. Text below it, such as 3.4028235e+38, rounds down to the largest float;
    // 3.4028236e+38 lies above it and becomes infinity.
    EXPECT_EQ(Value("3.40282347e+38").asFloat(), std::numeric_limits<float>::max())
        << "the nine-digit text of the largest float is just above it";
    EXPECT_EQ(Value("-3.4028235e+38").asFloat(), -std::numeric_limits<float>::max());
    EXPECT_EQ(Value("3.4028236e+38").asFloat(), std::numeric_limits<float>::infinity());
    EXPECT_EQ(Value("0.1").asFloat(), 0.1f);
}

TEST(ValueTest, AsStringAndAsBool) {
    EXPECT_EQ(Value(-12).asString(), "-12");
    // Nine significant digits are enough to tell any two floats apart, which the plist round trip
    // relies on. That is why 0.1f shows its rounding error here, while 469 needs no extra digits.
    EXPECT_EQ(Value(0.1f).asString(), "0.100000001");
    EXPECT_EQ(Value(469.0f).asString(), "469");
    EXPECT_EQ(Value(1e-7).asString(), "1e-07");
    EXPECT_EQ(Value(true).asString(), "true");
    EXPECT_EQ(Value().asString(), "");
    EXPECT_EQ(Value(ValueVector{Value(1)}).asString(), "");

    EXPECT_TRUE(Value("true").asBool());
    EXPECT_TRUE(Value("2").asBool());
    EXPECT_FALSE(Value("false").asBool());
    EXPECT_FALSE(Value("0").asBool());
    EXPECT_FALSE(Value("").asBool());
    // A real is tested against zero, not converted to int first, which would turn 0.5 into 0 and
    // so into false.
    EXPECT_TRUE(Value(0.5).asBool());
    EXPECT_FALSE(Value(0).asBool());
    EXPECT_FALSE(Value().asBool());
    // Asking a non-map for its map gives an empty one, so callers can walk nested data without
    // checking types first.
    EXPECT_TRUE(Value(Value(1).asValueMap()).asValueMap().empty());
}

TEST(ValueTest, CopiesCompareByContent) {
    Value nested(ValueMap{{"a", Value(ValueVector{Value(1), Value("x")})}});
    Value copy = nested;
    EXPECT_EQ(copy, nested);
    EXPECT_EQ(nested, Value(ValueMap{{"a", Value(ValueVector{Value(1), Value("x")})}}));
    EXPECT_FALSE(nested == Value(ValueMap{{"a", Value(ValueVector{Value(1)})}}));
    EXPECT_FALSE(Value(1) == Value(1.0)) << "an integer and a real are different entries";
}

// ---- Writing and reading --------------------------------------------------------------

// Reals here are exact in nine digits, so whole maps compare equal after a round trip;
// the float test below covers the rest.
ValueMap sampleSave() {
    // Each entry covers a separate hazard: both ends of the int range, XML markup and "]]>" inside
    // text, multi-byte characters, strings of nothing but blanks, an empty string and a control
    // character. KEY_LINES matters because XML readers turn raw carriage returns into newlines, so
    // the writer has to encode them for the text to come back unchanged. The reals are sums of
    // powers of two, such as 47.3125 = 47 + 5/16.
    return ValueMap{
        {"KEY_LEVEL", Value(12)},
        {"KEY_SCORE", Value(INT_MAX)},
        {"KEY_LOW", Value(INT_MIN)},
        {"KEY_ZERO", Value(0)},
        {"KEY_ROTATION_ROPE", Value(-47.3125f)},
        {"KEY_VALUE_SCALE_Y_ROPE", Value(0.75f)},
        {"KEY_NAME", Value("Gold & <Rocks> \"quoted\" 'single' ]]> é金🙂")},
        {"KEY_BLANK", Value("  \t ")},
        {"KEY_EMPTY", Value("")},
        {"KEY_LINES", Value("one\ntwo\r\nthree\r")},
        {"KEY_CONTROL", Value("bell\x07tab\t")},
        {"KEY_ON", Value(true)},
        {"KEY_OFF", Value(false)},
    };
}

TEST(PlistTest, WritesThePropertyListHeaderAndOneDict) {
    std::string text = writePlistString(ValueMap{{"a", Value(5)}, {"b", Value(0.1f)}});
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // text begins with the declaration.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u) << text;
    EXPECT_NE(text.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("<plist version=\"1.0\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>a</key>"), std::string::npos) << text;
    EXPECT_NE(text.find("<integer>5</integer>"), std::string::npos) << text;
    EXPECT_NE(text.find("<real>0.100000001</real>"), std::string::npos) << text;
    EXPECT_LT(text.find("<key>a</key>"), text.find("<key>b</key>")) << "keys in map order";
}

TEST(PlistTest, EscapesXmlMarkupInKeysAndStrings) {
    std::string text = writePlistString(ValueMap{{"k<&>", Value("a&b<c>")}});
    // Keys pass through the same escaping as string values; a raw "<" in a key would otherwise
    // open a tag and break the dict.
    EXPECT_NE(text.find("<key>k&lt;&amp;&gt;</key>"), std::string::npos) << text;
    EXPECT_NE(text.find("<string>a&amp;b&lt;c&gt;</string>"), std::string::npos) << text;
}

TEST(PlistTest, RoundTripKeepsEveryValueExactly) {
    ValueMap saved = sampleSave();
    // Equality also compares types, so an integer that came back as a real, or a boolean as a
    // string, would fail here.
    EXPECT_EQ(eng::readPlistString(eng::writePlistString(saved)), saved);
}

TEST(PlistTest, FloatsReadBackAsTheSameSinglePrecisionValue) {
    // Picks the edges of the format: the largest, smallest normal and smallest subnormal values,
    // the nearest neighbour of 1, and negative zero. 16777217 is one above 2 to the power 24,
    // which a float cannot hold, so the literal is already rounded to 16777216.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            469.0f,
                            -2.5e-8f,
                            123456.789f,
                            16777217.0f,
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::nextafter(1.0f, 2.0f),
                            -0.0f};
    std::mt19937 random(7);
    // With no bounds given, the distribution covers all 32-bit patterns, so the floats spread over
    // every exponent and not just over a numeric range.
    std::uniform_int_distribution<std::uint32_t> bits;
    ValueMap map;
    for (float f : floats) {
        // The map only grows, so its size before each insertion is an unused key.
        map[std::to_string(map.size())] = Value(f);
    }
    for (int i = 0; i < 300; ++i) {
        float f = std::bit_cast<float>(bits(random));
        // Patterns with all exponent bits set are infinities or NaN and are skipped, so fewer than
        // 300 random entries may be added.
        if (std::isfinite(f)) {
            map[std::to_string(map.size())] = Value(f);
        }
    }
    ValueMap read = eng::readPlistString(eng::writePlistString(map));
    // Sizes are compared first because read[key] below inserts a null value for a missing key,
    // which would then read as 0.
    ASSERT_EQ(read.size(), map.size());
    for (const auto& [key, value] : map) {
        // Comparing bits tells -0.0 from 0.0, which == treats as equal.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read[key].asFloat()),
                  std::bit_cast<std::uint32_t>(value.asFloat()))
            << value.asFloat() << " written as " << value.asString();
    }
}

TEST(PlistTest, ReadsTheNestedAtlasLayout) {
    const std::string atlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
    <dict>
        <key>frames</key>
        <dict>
            <key>goldBig.png</key>
            <dict>
                <key>frame</key>
                <string>{{2,4},{120,110}}</string>
                <key>offset</key>
                <string>{0,-1}</string>
                <key>rotated</key>
                <true/>
                <key>sourceSize</key>
                <string>{122,112}</string>
                <key>aliases</key>
                <array>
                    <string>gold.png</string>
                    <integer>3</integer>
                </array>
            </dict>
            <key>mouse_1.png</key>
            <dict>
                <key>frame</key>
                <string>{{130,4},{40,30}}</string>
                <key>rotated</key>
                <false/>
            </dict>
        </dict>
        <key>metadata</key>
        <dict>
            <key>format</key>
            <integer>2</integer>
            <key>textureFileName</key>
            <string>MainGame.png</string>
            <key>size</key>
            <string>{1024,1024}</string>
        </dict>
    </dict>
</plist>
)";
    ValueMap root = eng::readPlistString(atlas);
    const ValueMap& frames = root["frames"].asValueMap();
    // The size check stops the test before the at() calls, which throw when a key is missing.
    ASSERT_EQ(frames.size(), 2u);
    const ValueMap& gold = frames.at("goldBig.png").asValueMap();
    // Points and rectangles stay plain strings at this level; the reader does not interpret the
    // braces.
    EXPECT_EQ(gold.at("frame").asString(), "{{2,4},{120,110}}");
    EXPECT_EQ(gold.at("offset").asString(), "{0,-1}");
    EXPECT_TRUE(gold.at("rotated").asBool());
    EXPECT_EQ(gold.at("aliases").asValueVector(), (ValueVector{Value("gold.png"), Value(3)}));
    EXPECT_FALSE(frames.at("mouse_1.png").asValueMap().at("rotated").asBool());
    const ValueMap& metadata = root["metadata"].asValueMap();
    EXPECT_EQ(metadata.at("format").asInt(), 2);
    EXPECT_EQ(metadata.at("textureFileName").asString(), "MainGame.png");

    EXPECT_EQ(eng::readPlistString(eng::writePlistString(root)), root)
        << "nested dicts and arrays are written back too";
}

TEST(PlistTest, OddEntriesReadAsAbsentOrConverted) {
    // A key belongs to the element right after it. The date is a type without a Value, "dangling"
    // is followed by another key and "last" by nothing, so all three vanish without disturbing
    // their neighbours. Numbers with bad text stay as entries and follow the lenient conversions:
    // x9 gives 0, and 123456789012 is clamped to INT_MAX.
    ValueMap map = eng::readPlistString(R"(<plist version="1.0"><dict>
        <key>unknown</key><date>2026-01-01T00:00:00Z</date>
        <key>dangling</key>
        <key>spaced</key><integer>  42 </integer>
        <key>junk</key><integer>x9</integer>
        <key>huge</key><integer>123456789012</integer>
        <key>realText</key><real>2.5abc</real>
        <key>text</key><string>7 apples</string>
        <key>last</key>
    </dict></plist>)");
    // Uses count() because operator[] would add the missing key and hide its absence.
    EXPECT_EQ(map.count("unknown"), 0u);
    EXPECT_EQ(map.count("dangling"), 0u);
    EXPECT_EQ(map.count("last"), 0u);
    EXPECT_EQ(map["spaced"].asInt(), 42);
    EXPECT_EQ(map["junk"].asInt(), 0);
    EXPECT_EQ(map["huge"].asInt(), INT_MAX);
    EXPECT_EQ(map["realText"].asFloat(), 2.5f);
    EXPECT_EQ(map["text"].asInt(), 7) << "a string read as a number converts like atoi";
    EXPECT_EQ(map["missing"].asInt(), 0);
}

TEST(PlistTest, MalformedDocumentsReadAsEmpty) {
    // The document has to be complete and have a dict directly inside plist. The fourth text holds
    // a whole dict but never closes plist, so even its valid entry is refused; the next two have
    // the wrong root. The last is a byte order mark followed by bytes that are not UTF-8.
    const char* documents[] = {
        "",
        "   ",
        "not xml at all",
        "<plist version=\"1.0\"><dict><key>a</key><integer>1</integer></dict>",
        "<plist><array><integer>1</integer></array></plist>",
        "<dict><key>a</key><integer>1</integer></dict>",
        "\xef\xbb\xbf\xff\xfe",
    };
    for (const char* document : documents) {
        EXPECT_TRUE(eng::readPlistString(document).empty()) << document;
    }
}

TEST(PlistTest, DeepNestingDoesNotExhaustTheStack) {
    // Opens 5000 dicts inside the root, closes them again and then adds one more entry to the
    // root. Reading "after" proves that the reader got through the nesting and returned to the
    // right level; nothing is asserted about the deep levels themselves.
    std::string text = "<plist><dict>";
    for (int i = 0; i < 5000; ++i) {
        text += "<key>k</key><dict>";
    }
    for (int i = 0; i < 5000; ++i) {
        text += "</dict>";
    }
    text += "<key>after</key><integer>1</integer></dict></plist>";
    EXPECT_EQ(eng::readPlistString(text)["after"].asInt(), 1);
}

// ---- Damaged files --------------------------------------------------------------------

ValueMap flatSave() {
    ValueMap map = sampleSave();
    // Adds a nested dict, so that damage can also strike the structure inside a value.
    map["nested"] = Value(ValueMap{{"inner", Value(3)}});
    return map;
}

// A damaged file must never crash the reader, and whatever it yields for a known key is
// either that key's real value or nothing at all (`allowedChanges` keys may differ when
// the damage hit their own text).
void expectValuesOrAbsent(const ValueMap& read, const ValueMap& original, int allowedChanges,
                          const std::string& what) {
    int changed = 0;
    for (const auto& [key, value] : read) {
        (void)value.asInt();
        (void)value.asFloat();
        (void)value.asString();
        // Keys missing from the original come from damage to a key's own text and are not counted,
        // nor are original keys that are missing from the result. Only a known key with a
        // different value counts as changed.
        auto found = original.find(key);
        if (found != original.end() && !(found->second == value)) {
            ++changed;
        }
    }
    EXPECT_LE(changed, allowedChanges) << what;
}

TEST(PlistTest, EveryTruncationReadsAsAllOrNothing) {
    const ValueMap original = flatSave();
    const std::string text = eng::writePlistString(original);
    for (std::size_t length = 0; length < text.size(); ++length) {
        ValueMap read = eng::readPlistString(text.substr(0, length));
        // A full map is accepted because a cut may remove only text after the closing tag, such as
        // a final newline. A cut that leaves some entries but not others fails.
        EXPECT_TRUE(read.empty() || read == original) << "truncated to " << length;
    }
}

TEST(PlistTest, RandomByteDamageNeverCrashesNorInventsValues) {
    const ValueMap original = flatSave();
    const std::string text = eng::writePlistString(original);
    // A fixed seed makes a failing round repeat with the same standard library; the distributions
    // may map the numbers differently in another one.
    std::mt19937 random(20261222);
    std::uniform_int_distribution<std::size_t> position(0, text.size() - 1);
    // Draws an int and narrows it, since the standard does not define this distribution for
    // character types.
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        std::string damaged = text;
        std::size_t at = position(random);
        damaged[at] = static_cast<char>(byte(random));
        // One byte can spoil the value of one key at most, hence the limit of 1. A draw may also
        // equal the old byte, and then nothing changes.
        expectValuesOrAbsent(eng::readPlistString(damaged), original, 1,
                             "byte " + std::to_string(at));
    }
    for (int round = 0; round < 500; ++round) {
        std::string damaged = text;
        // Hits may fall on the same position, so eight is an upper limit for the changed entries.
        for (int hit = 0; hit < 8; ++hit) {
            damaged[position(random)] = static_cast<char>(byte(random));
        }
        expectValuesOrAbsent(eng::readPlistString(damaged), original, 8, "several bytes");
    }
}

// ---- Files ----------------------------------------------------------------------------

TEST(PlistTest, FilesRoundTripAndMissingFilesReadAsEmpty) {
    test::TempDirectory temp;
    std::string path = temp.file("game_data.plist");
    EXPECT_TRUE(eng::readPlistFile(path).empty());
    ASSERT_TRUE(eng::writePlistFile(path, sampleSave()));
    EXPECT_EQ(eng::readPlistFile(path), sampleSave());
    // The second map is much smaller than the first, so leftovers of the longer text or merged old
    // keys would show up in the comparison.
    ASSERT_TRUE(eng::writePlistFile(path, ValueMap{{"KEY_LEVEL", Value(3)}}));
    EXPECT_EQ(eng::readPlistFile(path), (ValueMap{{"KEY_LEVEL", Value(3)}}))
        << "every write replaces the whole file";
    // The writer does not create missing parent directories; it reports false.
    EXPECT_FALSE(eng::writePlistFile(temp.file("missing/dir.plist"), sampleSave()));
}

} // namespace

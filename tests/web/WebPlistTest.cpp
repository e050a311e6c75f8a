// The browser's own property-list reader (engine/web/WebPlist.cpp) where its hand-written
// XML parsing could go wrong: CDATA and character references, the prolog, damaged markup,
// its nesting cap. The cases both readers share run from tests/engine/PlistTest.cpp.
#include "TempDirectory.h"
#include "engine/Plist.h"
#include "engine/Value.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

// A document whose dict holds "a" = 1 and, when given, "text" as a <string> body.
std::string document(const std::string& text) {
    // The text goes in unescaped, so a case can place any markup inside the string element. The
    // entry "a" stands before it and shows whether the rest of the document survived.
    return "<plist version=\"1.0\"><dict><key>a</key><integer>1</integer>"
           "<key>text</key><string>" +
           text + "</string></dict></plist>";
}

TEST(WebPlistTest, ReadsCdataAndCharacterReferences) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // CDATA cannot contain its own end mark, so the second row splits it: "]]" from the first
    // section and ">" from the next join to "]]>". The last row is decoded once only, giving the
    // text "&lt;" and not "<". Numeric references come out as UTF-8, from one byte up to the four
    // of U+10FFFF, the highest code point.
    const Case cases[] = {
        {"<![CDATA[a <b> & c]]>", "a <b> & c"},
        {"<![CDATA[]]]]><![CDATA[>]]>", "]]>"},
        {"x<![CDATA[<y>]]>z", "x<y>z"},
        {"&lt;&gt;&amp;&quot;&apos;", "<>&\"'"},
        {"&#65;&#x42;&#x63;", "ABc"},
        {"&#xe9;&#233;&#x20AC;&#x1F642;", "\xC3\xA9\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82"},
        {"&#x10FFFF;", "\xF4\x8F\xBF\xBF"},
        {"&#13;&#10;&#9;", "\r\n\t"},
        {"&amp;lt;", "&lt;"},
    };
    for (const Case& c : cases) {
        ValueMap map = eng::readPlistString(document(c.body));
        EXPECT_EQ(map["text"].asString(), c.expected) << c.body;
        EXPECT_EQ(map["a"].asInt(), 1) << c.body;
    }
    EXPECT_EQ(eng::readPlistString("<plist><dict><key>k&amp;<![CDATA[<1>]]></key>"
                                   "<true/></dict></plist>"),
              (ValueMap{{"k&<1>", Value(true)}}))
        << "keys take references and CDATA too";
}

TEST(WebPlistTest, BadReferencesReadAsEmpty) {
    // A number may hold digits only: signs, spaces and stray letters, which common conversion
    // functions tolerate, are refused. So are zero, the surrogate D800, anything above 10FFFF and
    // a number too long for an integer. Names must match exactly, including case, and a bare
    // ampersand or a missing semicolon is an error.
    const char* bodies[] = {
        "&#xZZ;",
        "&#;",
        "&#x;",
        "&#12a;",
        "&#-1;",
        "&#x-1;",
        "&# 65;",
        "&#+65;",
        "&#0;",
        "&#x0;",
        "&#xD800;",
        "&#x110000;",
        "&#99999999999999999999;",
        "&nbsp;",
        "&AMP;",
        "& amp;",
        "a & b",
        "&amp",
    };
    for (const char* body : bodies) {
        // One bad reference costs the whole document, including the valid entry "a" before it.
        EXPECT_TRUE(eng::readPlistString(document(body)).empty()) << body;
    }
}

TEST(WebPlistTest, PrologAndCommentsAreSkipped) {
    const std::string entries = "<key>a</key><integer>1</integer></dict></plist>";
    // Among the less obvious rows: a byte order mark in front, a > inside a quoted attribute, a
    // <dict> inside a comment that must not open anything, white space before the > of a closing
    // tag, and an array ahead of the dict that is passed over.
    const std::string documents[] = {
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- saved by the game -->\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<!---->\n"
        "<plist version=\"1.0\">\n<dict>\n" +
            entries + "\n<!-- after -->\n",
        "\xEF\xBB\xBF<?xml version=\"1.0\"?><plist><dict>" + entries,
        "<plist version='1.0' note=\"a > b\"><!-- <dict> --><dict><!-- x -->" + entries,
        "<plist><dict><key>a</key><!-- between --><integer>1</integer></dict ></plist\t>",
        "<plist><array/><dict>" + entries,
    };
    for (const std::string& text : documents) {
        EXPECT_EQ(eng::readPlistString(text), (ValueMap{{"a", Value(1)}})) << text;
    }
}

TEST(WebPlistTest, UnclosedOrMismatchedMarkupReadsAsEmpty) {
    // The damage covers tags closed in the wrong order or never, a second root, text outside the
    // root, attributes without proper quotes, CDATA and comments left open, and a DOCTYPE with its
    // own entity declarations.
    const std::string documents[] = {
        "<plist><dict><key>a</key><integer>1</real></dict></plist>",
        "<plist><dict><key>a</key><integer>1</integer></plist></dict>",
        "<plist><dict><key>a</key><integer>1<integer></dict></plist>",
        "<plist><dict><key>a</key><integer>1</integer></dict></plist",
        "<plist><dict><key>a</key><integer>1</integer></dict></plist><plist/>",
        "<plist><dict><key>a</key><integer>1</integer></dict></plist>trailing",
        "leading<plist><dict><key>a</key><integer>1</integer></dict></plist>",
        "<plist><dict><key>a</key><integer/x>1</integer></dict></plist>",
        "<plist><dict><key>a</key><integer >1</integer></dict></plist >x",
        "<plist version=1.0><dict><key>a</key><integer>1</integer></dict></plist>",
        "<plist version=\"1.0><dict><key>a</key><integer>1</integer></dict></plist>",
        "<plist><dict><key>a</key><string><![CDATA[1</string></dict></plist>",
        "<plist><dict><!-- <key>a</key><integer>1</integer></dict></plist>",
        "<!-- <plist><dict><key>a</key><integer>1</integer></dict></plist>",
        "<plist><dict><key>a</key><integer>1</integer></dict></plist><!-- open",
        "<plist><><dict><key>a</key><integer>1</integer></dict></plist>",
        "< plist><dict><key>a</key><integer>1</integer></dict></plist>",
        "<!DOCTYPE plist [<!ENTITY x \"y\">]><plist><dict><key>a</key><integer>1</integer>"
        "</dict></plist>",
    };
    for (const std::string& text : documents) {
        // In many of these the entry "a" is complete before the damage starts. It must not be
        // returned: the reader gives all or nothing.
        EXPECT_TRUE(eng::readPlistString(text).empty()) << text;
    }
}

// The deepest chain of "k" dicts the reader kept, counting from the top-level dict.
int keptDepth(const ValueMap& root) {
    int depth = 0;
    for (const ValueMap* map = &root; map->count("k") != 0; map = &map->at("k").asValueMap()) {
        ++depth;
    }
    return depth;
}

// Builds a chain of dicts, each under "k" in the one before, then adds "after" to the top-level
// dict. Finding "after" proves that the reader got through the whole chain and back out.
std::string nested(int levels) {
    std::string text = "<plist><dict>";
    for (int i = 0; i < levels; ++i) {
        text += "<key>k</key><dict>";
    }
    for (int i = 0; i < levels; ++i) {
        text += "</dict>";
    }
    return text + "<key>after</key><integer>1</integer></dict></plist>";
}

TEST(WebPlistTest, NestingPastTheCapReadsAsEmpty) {
    // Two limits are at work: 500 levels are parsed to the end but kept only down to 64, while
    // 5000 exceed what the reader accepts and the whole document is dropped.
    ValueMap withinCap = eng::readPlistString(nested(500));
    EXPECT_EQ(withinCap["after"].asInt(), 1);
    EXPECT_EQ(keptDepth(withinCap), 64) << "entries more than 64 levels deep are left out";
    EXPECT_TRUE(eng::readPlistString(nested(5000)).empty());
}

TEST(WebPlistTest, WrittenFileReadsBackEqual) {
    // Holds what is easily lost on the way through XML: an empty key, a key and text containing
    // "]]>", strings of nothing but white space, empty containers, and the difference between
    // whole numbers, reals and booleans.
    const ValueMap map{
        {"", Value("empty key")},
        {"a&b<c>]]>", Value("text with ]]> & <markup> and \"quotes\"")},
        {"emptyDict", Value(ValueMap{})},
        {"emptyArray", Value(ValueVector{})},
        {"emptyString", Value("")},
        {"lines", Value(" \r\n\t ")},
        {"unicode", Value("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82")},
        {"nested", Value(ValueMap{{"list", Value(ValueVector{Value(1), Value(-2.5),
                                                             Value(ValueMap{{"x", Value(false)}}),
                                                             Value(ValueVector{Value("y")})})}})},
    };
    test::TempDirectory temp;
    const std::string path = temp.file("settings.plist");
    ASSERT_TRUE(eng::writePlistFile(path, map));
    const ValueMap read = eng::readPlistFile(path);
    EXPECT_EQ(read, map);
    EXPECT_EQ(eng::writePlistString(read), eng::writePlistString(map))
        << "what was read writes the same text again";
}

} // namespace

// Sprite-sheet description: the exact texture-atlas format 2 text the engine reads.
#include "AtlasPlist.h"

#include <gtest/gtest.h>

using namespace assetpack;

// Compares the text that atlasPlist returns with literal plist text, without touching any files.
// Names, layout places and the optional extents are matched by index: the position comes from the
// layout, and the size comes from the extent when one is given, else from the layout. The first
// test fixes the whole document, the second the lines that change with extents, and the last the
// exception thrown when the counts differ.
TEST(AtlasPlist, WritesFramesInPixelsAndTheMetadata) {
    // The second place, {43, 1, 12, 90}, becomes {{43,1},{12,90}} in the frame, while
    // sourceColorRect repeats the size from 0,0.
    const AtlasLayout layout{{256, 128}, {{1, 1, 40, 30}, {43, 1, 12, 90}}};
    // The ampersand is there to show escaping: a&b.png has to come out as a&amp;b.png to be valid
    // XML.
    const std::vector<std::string> names{"goldBig.png", "a&b.png"};
    const std::string text = atlasPlist(names, layout, "MainGame.png");
    // Indentation and the newline after the closing tag are part of the comparison, so
    // reformatting this literal breaks the test.
    const std::string expected = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
    <dict>
        <key>frames</key>
        <dict>
            <key>goldBig.png</key>
            <dict>
                <key>frame</key>
                <string>{{1,1},{40,30}}</string>
                <key>offset</key>
                <string>{0,0}</string>
                <key>rotated</key>
                <false/>
                <key>sourceColorRect</key>
                <string>{{0,0},{40,30}}</string>
                <key>sourceSize</key>
                <string>{40,30}</string>
            </dict>
            <key>a&amp;b.png</key>
            <dict>
                <key>frame</key>
                <string>{{43,1},{12,90}}</string>
                <key>offset</key>
                <string>{0,0}</string>
                <key>rotated</key>
                <false/>
                <key>sourceColorRect</key>
                <string>{{0,0},{12,90}}</string>
                <key>sourceSize</key>
                <string>{12,90}</string>
            </dict>
        </dict>
        <key>metadata</key>
        <dict>
            <key>format</key>
            <integer>2</integer>
            <key>realTextureFileName</key>
            <string>MainGame.png</string>
            <key>size</key>
            <string>{256,128}</string>
            <key>textureFileName</key>
            <string>MainGame.png</string>
        </dict>
    </dict>
</plist>
)";
    EXPECT_EQ(text, expected);
}

// The 1x sheet: a frame 15 x 10 pixels at 2x states 7.5 x 5 in its 8 x 5 place.
TEST(AtlasPlist, StatesTheGivenExtentsWithHalfPixels) {
    const AtlasLayout layout{{64, 64}, {{3, 1, 8, 5}}};
    const std::vector<std::string> names{"odd.png"};
    // Half a pixel cannot be given in the layout's place of 8 by 5, so the true size comes
    // separately. Whole values print without a decimal point: 7.5 and 5 give {7.5,5}.
    const std::vector<FrameExtent> extents{{7.5, 5}};
    const std::string text = atlasPlist(names, layout, "MainGame.png", extents);
    EXPECT_NE(text.find("<key>frame</key>\n                <string>{{3,1},{7.5,5}}</string>"),
              std::string::npos)
        << text;
    // The extent also has to replace the place's size in the rectangle that starts at 0,0, or this
    // would read {8,5}.
    EXPECT_NE(text.find("<string>{{0,0},{7.5,5}}</string>"), std::string::npos) << text;
    EXPECT_NE(text.find("<key>sourceSize</key>\n                <string>{7.5,5}</string>"),
              std::string::npos)
        << text;
}

TEST(AtlasPlist, NamesAndExtentsMustMatchTheLayout) {
    const AtlasLayout layout{{64, 64}, {{1, 1, 4, 4}}};
    const std::vector<std::string> two{"a.png", "b.png"};
    // Two names for one place; the second would have no rectangle.
    EXPECT_THROW(atlasPlist(two, layout, "t.png"), std::invalid_argument);
    const std::vector<std::string> one{"a.png"};
    const std::vector<FrameExtent> extents{{2, 2}, {2, 2}};
    // The names match the layout here, so the second extent alone causes the exception. Leaving
    // extents out altogether is allowed, as the first test does.
    EXPECT_THROW(atlasPlist(one, layout, "t.png", extents), std::invalid_argument);
}

/*
 * Checks that text is broken into lines, measured and drawn to matching sizes, mostly against
 * numbers taken straight from SDL_ttf for the same font. The fixture opens one font through a
 * shared font cache, and the measurer and the drawing cache are built on that same cache. Line
 * breaking is tested in pixels, while the measurer answers in points, so those tests convert with
 * kTextPixelsPerPoint. Where no font file is found, the tests are skipped.
 */
#include "SdlTestSupport.h"
#include "engine/sdl/SdlFontCache.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTextLayout.h"
#include "engine/sdl/SdlTextMeasurer.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class SdlTextTest : public ::testing::Test {
protected:
    // GTEST_SKIP and a failed ASSERT both leave SetUp early, and GoogleTest then does not run the
    // test body. That is why the bodies can use mFont without a null check.
    void SetUp() override {
        mFontFile = test::findTestFont();
        if (mFontFile.empty()) {
            GTEST_SKIP() << "no TrueType font to test with";
        }
        mFont = mFonts->font(mFontFile, 20);
        ASSERT_NE(mFont, nullptr);
    }
    // Names the same file and size that SetUp opens, so widths taken from mFont can be compared
    // with what the measurer returns. A wrapWidth of 0 stands for no wrapping.
    TextStyle style(float wrapWidth = 0, TextHAlignment alignment = TextHAlignment::Left) const {
        return {mFontFile, 20, wrapWidth, alignment};
    }
    // Asks SDL_ttf directly instead of the layout code, which makes it an independent yardstick.
    // The result is in pixels.
    int width(const std::string& text) const {
        int pixels = 0;
        TTF_SizeUTF8(mFont, text.c_str(), &pixels, nullptr);
        return pixels;
    }

    // Must stay declared before mMeasurer: members are initialised in declaration order, and the
    // measurer's initialiser reads this pointer.
    std::shared_ptr<SdlFontCache> mFonts = std::make_shared<SdlFontCache>();
    SdlTextMeasurer mMeasurer{mFonts};
    std::string mFontFile;
    TTF_Font* mFont = nullptr;
};

TEST_F(SdlTextTest, BreaksLinesAtNewlinesAndKeepsEmptyOnes) {
    const SdlTextLayout layout = layOutText(mFont, "Gold\n\nDiamond", 0);
    ASSERT_EQ(layout.lines, (std::vector<std::string>{"Gold", "", "Diamond"}));
    EXPECT_EQ(layout.width, width("Diamond"));
    EXPECT_EQ(layout.height, 3 * TTF_FontLineSkip(mFont));
}

TEST_F(SdlTextTest, WrapsBetweenWordsWithinTheWrapWidth) {
    const std::string text = "the miner swings his claw over the field of gold";
    // The limit is exactly as wide as the first three words, so the test also pins that a line
    // equal to the wrap width still fits.
    const int wrap = width("the miner swings");
    const SdlTextLayout layout = layOutText(mFont, text, wrap);
    ASSERT_GT(layout.lines.size(), 2u);
    std::string joined;
    for (const std::string& line : layout.lines) {
        EXPECT_LE(width(line), wrap) << line;
        // Putting one space back at each break must restore the text, which shows that no word was
        // lost, repeated or split.
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, text);
    EXPECT_EQ(layout.lines.front(), "the miner swings");
}

TEST_F(SdlTextTest, AWordWiderThanTheWrapWidthKeepsItsOwnLine) {
    const SdlTextLayout layout = layOutText(mFont, "a extraordinarily b", width("a b"));
    EXPECT_EQ(layout.lines, (std::vector<std::string>{"a", "extraordinarily", "b"}));
}

TEST_F(SdlTextTest, MeasuresInPointsAtTwoPixelsPerPoint) {
    const Size one = mMeasurer.measure(style(), "Score");
    const Size three = mMeasurer.measure(style(), "Score\nLevel 12\nGoal");
    EXPECT_FLOAT_EQ(one.width, static_cast<float>(width("Score")) / kTextPixelsPerPoint);
    EXPECT_FLOAT_EQ(one.height, static_cast<float>(TTF_FontLineSkip(mFont)) / kTextPixelsPerPoint);
    EXPECT_FLOAT_EQ(three.width, static_cast<float>(width("Level 12")) / kTextPixelsPerPoint);
    EXPECT_FLOAT_EQ(three.height, 3 * one.height);
}

TEST_F(SdlTextTest, WrappingNarrowsTheMeasuredBoxToTheWrapWidth) {
    const std::string text = "Reach the goal before the time runs out";
    const Size wrapped = mMeasurer.measure(style(150), text);
    EXPECT_LE(wrapped.width, 150);
    EXPECT_GT(wrapped.height, mMeasurer.measure(style(), text).height);
}

TEST_F(SdlTextTest, AFontThatCannotBeOpenedMeasuresZero) {
    TextStyle missing = style();
    missing.fontFile = "/nowhere/font.ttf";
    EXPECT_EQ(mMeasurer.measure(missing, "Gold"), Size());
    missing.fontFile.clear();
    EXPECT_EQ(mMeasurer.measure(missing, "Gold"), Size());
}

// The drawn text is stretched onto the measured box, so any drift between the two layouts
// would squash or stretch every label.
TEST_F(SdlTextTest, RenderedTextIsExactlyTheMeasuredBoxAtTwoPixelsPerPoint) {
    // The software renderer draws into this surface, and locals are destroyed in reverse order, so
    // the surface has to be declared before the renderer and the renderer before the text cache.
    SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererPtr renderer(SDL_CreateSoftwareRenderer(canvas.get()));
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    SdlTextCache texts(renderer.get(), mFonts);
    const std::string text = "Time 60\nReach 650 points and more";
    for (const TextStyle& s : {style(), style(120, TextHAlignment::Center)}) {
        TexturePtr texture = texts.textureFor(s, text);
        ASSERT_NE(texture, nullptr);
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture.get(), nullptr, nullptr, &w, &h);
        const Size measured = mMeasurer.measure(s, text);
        EXPECT_FLOAT_EQ(static_cast<float>(w), measured.width * kTextPixelsPerPoint);
        EXPECT_FLOAT_EQ(static_cast<float>(h), measured.height * kTextPixelsPerPoint);
    }
    // Equal pointers mean that the second request was answered with the texture of the first.
    EXPECT_EQ(texts.textureFor(style(), text), texts.textureFor(style(), text));
    EXPECT_EQ(texts.textureFor(style(), ""), nullptr);
}

} // namespace
} // namespace eng

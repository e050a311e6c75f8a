// Labels size themselves by the installed measurer, and a label with a widest width draws a
// longer text smaller so that it stays inside its box.
#include "engine/Label.h"

#include "EngineFixture.h"

#include <memory>
#include <string>

namespace {

// Every character 10 points wide and every line 20 points tall, at any font size.
class FixedPitch : public eng::TextMeasurer {
public:
    eng::Size measure(const eng::TextStyle&, const std::string& text) override {
        return {10.0f * static_cast<float>(text.size()), 20.0f};
    }
};

class LabelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        eng::Label::setTextMeasurer(std::make_shared<FixedPitch>());
    }
    void TearDown() override {
        eng::Label::setTextMeasurer(nullptr);
        EngineFixture::TearDown();
    }
    // An absolute font path is taken as it is, so no font file is needed.
    static eng::Label* label(const std::string& text) {
        return eng::Label::createWithTTF(text, "/fonts/stand-in.ttf", 24);
    }
};

TEST_F(LabelTest, AWidestWidthShrinksOnlyLongerTextsKeepingTheirProportions) {
    const struct {
        const char* text;
        float maxWidth;
        eng::Size expected;
    } cases[] = {
        {"12345", 0, {50, 20}},       // no limit
        {"12345", 80, {50, 20}},      // narrower than the limit: as laid out
        {"12345", 50, {50, 20}},      // exactly as wide
        {"1234567890", 50, {50, 10}}, // twice as wide: half size both ways
        {"12345678901234567890", 50, {50, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.maxWidth));
        eng::Label* shown = label(c.text);
        shown->setMaxWidth(c.maxWidth);
        EXPECT_FLOAT_EQ(shown->getContentSize().width, c.expected.width);
        EXPECT_FLOAT_EQ(shown->getContentSize().height, c.expected.height);
    }
}

// A value that changes (the money counting up) is fitted again at every change.
TEST_F(LabelTest, TheWidestWidthHoldsThroughChangesOfTheText) {
    eng::Label* money = label("0");
    money->setMaxWidth(60);
    money->setString("999999999");
    EXPECT_FLOAT_EQ(money->getContentSize().width, 60);
    EXPECT_FLOAT_EQ(money->getContentSize().height, 20 * 60.0f / 90);
    money->setString("42");
    EXPECT_FLOAT_EQ(money->getContentSize().width, 20);
    EXPECT_FLOAT_EQ(money->getContentSize().height, 20);
    money->setMaxWidth(0);
    money->setString("999999999");
    EXPECT_FLOAT_EQ(money->getContentSize().width, 90) << "no limit any more";
}

} // namespace

// Label: a line (or wrapped block) of TrueType text. Its content size is the real size of
// the text as the installed TextMeasurer lays it out, so layouts that centre or align
// labels work the same in the window and in the headless game. A font that cannot be found
// gives a label that measures zero and draws nothing. A label given a widest width draws a
// longer text smaller, so a value of any length stays inside the box it is shown in.
#pragma once

#include "engine/Node.h"
#include "engine/RenderBackend.h"

#include <memory>
#include <string>

namespace eng {

class Label : public Node {
public:
    // `fontFile` is looked up in the asset package ("fonts/HoboStd.ttf"); `fontSize` in
    // points; `wrapWidth` 0 for no wrapping.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile,
                                float fontSize, float wrapWidth = 0,
                                TextHAlignment alignment = TextHAlignment::Left);
    Label();
    const char* typeName() const override { return "Label"; }

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    void setTextColor(Color4B color);
    void setWrapWidth(float wrapWidth);
    void setAlignment(TextHAlignment alignment);
    // The widest the label is drawn, in points: a text that lays out wider is drawn
    // smaller, both ways alike, to exactly this width, and the content size is that smaller
    // box (anchors and bounding boxes see what is drawn). 0, the default, for no limit.
    void setMaxWidth(float maxWidth);
    float getMaxWidth() const { return mMaxWidth; }
    // A rim of `width` points in `color` around the glyphs, outside the label's content
    // size (see TextStyle); 0 for none.
    void setOutline(float width, Color3B color);
    const TextStyle& getTextStyle() const { return mStyle; }
    const std::string& getFontFile() const { return mFontFile; }

    // Where every label measures its text. The host installs one before labels are made;
    // without one, labels measure zero.
    static void setTextMeasurer(std::shared_ptr<TextMeasurer> measurer);
    static TextMeasurer* getTextMeasurer();

protected:
    void draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    void relayout();

    std::string mText;
    std::string mFontFile;
    TextStyle mStyle;
    float mMaxWidth = 0;
};

} // namespace eng

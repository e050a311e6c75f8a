/*
 * Keeps a text's content size in step with its style by asking one shared measurer, and queues the
 * text for drawing into that box. Changes to text, wrapping, alignment and widest width go through
 * relayout(), while draw() only reads the stored size. Without a measurer the size is empty and
 * draw() queues nothing; installing one later doesn't resize existing labels until their next
 * relayout().
 */
#include "engine/Label.h"

#include "engine/FileUtils.h"
#include "engine/RenderQueue.h"

#include <cassert>

namespace eng {

namespace {
std::shared_ptr<TextMeasurer>& installedMeasurer() {
    static std::shared_ptr<TextMeasurer> measurer;
    return measurer;
}
} // namespace

void Label::setTextMeasurer(std::shared_ptr<TextMeasurer> measurer) {
    installedMeasurer() = std::move(measurer);
}

TextMeasurer* Label::getTextMeasurer() {
    return installedMeasurer().get();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            float wrapWidth, TextHAlignment alignment) {
    Label* label = makeAutoreleased<Label>();
    label->init();
    label->mFontFile = fontFile;
    // A relative name that isn't found gives an empty path here, and relayout() then leaves the
    // label without a size.
    label->mStyle.fontFile = FileUtils::getInstance().fullPathForFilename(fontFile);
    label->mStyle.fontSize = fontSize;
    label->mStyle.wrapWidth = wrapWidth;
    label->mStyle.alignment = alignment;
    label->mText = text;
    label->relayout();
    return label;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

void Label::setString(const std::string& text) {
    if (text != mText) {
        mText = text;
        relayout();
    }
}

void Label::setTextColor(Color4B color) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
}

void Label::setWrapWidth(float wrapWidth) {
    mStyle.wrapWidth = wrapWidth;
    relayout();
}

void Label::setAlignment(TextHAlignment alignment) {
    mStyle.alignment = alignment;
    relayout();
}

void Label::setMaxWidth(float maxWidth) {
    assert(maxWidth >= 0 && "a label's widest width is 0 (no limit) or a width in points");
    mMaxWidth = maxWidth;
    relayout();
}

void Label::setOutline(float width, Color3B color) {
    // No relayout here: the box keeps its last measured size, and the outline goes out with the
    // style at the next draw.
    mStyle.outlineWidth = width;
    mStyle.outlineColor = color;
}

void Label::relayout() {
    TextMeasurer* measurer = getTextMeasurer();
    if (!measurer || mStyle.fontFile.empty() || mText.empty()) {
        setContentSize({});
        return;
    }
    const Size laidOut = measurer->measure(mStyle, mText);
    // Drawing stretches the text onto the content box, so a smaller box draws smaller text.
    const float fit = mMaxWidth > 0 && laidOut.width > mMaxWidth ? mMaxWidth / laidOut.width : 1.0f;
    // Both axes shrink by one factor, so proportions hold: 200 by 40 with a limit of 100 gives 0.5
    // and a box of 100 by 20.
    setContentSize({laidOut.width * fit, laidOut.height * fit});
}

void Label::draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) {
    const Size s = getContentSize();
    if (opacity == 0 || s.width <= 0 || s.height <= 0) {
        return;
    }
    const Color3B c = getColor();
    queue.addText(mStyle, mText,
                  {toWorld.apply({0, 0}), toWorld.apply({s.width, 0}),
                   toWorld.apply({s.width, s.height}), toWorld.apply({0, s.height})},
                  {c.r, c.g, c.b, opacity});
}

} // namespace eng

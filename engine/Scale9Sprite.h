// Scale9Sprite: a picture file stretched to any size without distorting its border, drawn
// as a NineSlice of the whole picture. (A sprite-sheet frame is sliced by a Sprite given a
// NineSlice.) The dialogs' background is one.
#pragma once

#include "engine/NineSlice.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"

#include <string>

namespace eng {

class Scale9Sprite : public Node {
public:
    // `capInsets` in the picture's points, measured from its top-left corner: the centre
    // part (x, y, width, height); everything around it is the border.
    static Scale9Sprite* create(const std::string& file, Rect capInsets);
    Scale9Sprite();
    const char* typeName() const override { return "Scale9Sprite"; }

    // The size the picture is stretched to, in points (its own size until set).
    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }
    const std::string& getFileName() const { return mFileName; }
    Rect getCapInsets() const { return mSlice.capInsets; }
    // NineSlice::capScale; (1, 1) until set.
    void setCapScale(Vec2 scale) { mSlice.capScale = scale; }
    Vec2 getCapScale() const { return mSlice.capScale; }

protected:
    void draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    RefPtr<SpriteFrame> mFrame;
    NineSlice mSlice;
    std::string mFileName;
};

} // namespace eng

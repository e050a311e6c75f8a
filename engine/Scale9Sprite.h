// Scale9Sprite: a picture stretched to any size without distorting its border: the corners
// keep their size, the edges stretch along one axis and the centre along both.
#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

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
    Rect getCapInsets() const { return mCapInsets; }
    // How large the border is drawn, as a multiple of its size in the picture, per axis (1, 1
    // until set). A sprite scaled by its parent can undo that scale here, so that its border
    // keeps one thickness on screen whatever size and scale the sprite is shown at.
    void setCapScale(Vec2 scale) { mCapScale = scale; }
    Vec2 getCapScale() const { return mCapScale; }

protected:
    void draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) override;

private:
    RefPtr<Texture2D> mTexture;
    Rect mCapInsets;
    Vec2 mCapScale{1, 1};
    std::string mFileName;
};

} // namespace eng

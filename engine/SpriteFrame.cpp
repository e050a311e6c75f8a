/*
 * Creates autoreleased frames and converts their untrimmed pixel size to points. Each frame holds
 * a reference to its texture, so the texture lives at least as long as the frame.
 */
#include "engine/SpriteFrame.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture2D* texture, Rect rect, bool rotated, Vec2 offset,
                                 Size originalSize, std::string name) {
    assert(texture && "SpriteFrame::create: the texture is null");
    return makeAutoreleased<SpriteFrame>(texture, rect, rotated, offset, originalSize,
                                         std::move(name));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, std::string name) {
    assert(texture && "SpriteFrame::createWithTexture: the texture is null");
    const auto w = static_cast<float>(texture->getPixelsWide());
    const auto h = static_cast<float>(texture->getPixelsHigh());
    return create(texture, {0, 0, w, h}, false, {}, {w, h}, std::move(name));
}

// Divides by the texture's density: 200 pixels at 2 pixels per point measure 100 points.
Size SpriteFrame::getOriginalSize() const {
    const float scale = mTexture->getPixelsPerPoint();
    return {mOriginalSize.width / scale, mOriginalSize.height / scale};
}

} // namespace eng

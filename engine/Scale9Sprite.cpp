/*
 * Draws a whole picture file through queueNineSlice at the node's current content size, which
 * create() starts at the picture's own size in points.
 */
#include "engine/Scale9Sprite.h"

#include "engine/Texture2D.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create(const std::string& file, Rect capInsets) {
    Scale9Sprite* sprite = makeAutoreleased<Scale9Sprite>();
    sprite->init();
    sprite->mFileName = file;
    sprite->mSlice.capInsets = capInsets;
    // Without a texture mFrame stays null and draw() queues nothing, but the file name and cap
    // insets are still kept.
    if (Texture2D* texture = TextureCache::getInstance().addImage(file)) {
        sprite->mFrame = SpriteFrame::createWithTexture(texture);
        sprite->setContentSize(sprite->mFrame->getOriginalSize());
    }
    return sprite;
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Scale9Sprite::draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) {
    if (!mFrame || opacity == 0) {
        return;
    }
    const Color3B c = getColor();
    queueNineSlice(queue, *mFrame, mSlice, getContentSize(), toWorld, {c.r, c.g, c.b, opacity});
}

} // namespace eng

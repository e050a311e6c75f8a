#include "engine/Scale9Sprite.h"

#include "engine/Director.h"
#include "engine/RenderQueue.h"

#include <algorithm>

namespace eng {

Scale9Sprite* Scale9Sprite::create(const std::string& file, Rect capInsets) {
    Scale9Sprite* sprite = makeAutoreleased<Scale9Sprite>();
    sprite->init();
    sprite->mFileName = file;
    sprite->mCapInsets = capInsets;
    sprite->mTexture = TextureCache::getInstance().addImage(file);
    if (sprite->mTexture) {
        sprite->setContentSize(sprite->mTexture->getContentSize());
    }
    return sprite;
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

void Scale9Sprite::draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) {
    if (!mTexture || opacity == 0) {
        return;
    }
    const float scale = Director::getInstance().getContentScaleFactor();
    const Size picture = mTexture->getContentSize();
    const Size target = getContentSize();
    // Source columns and rows in points from the top-left; destination ones from the
    // bottom-left. Borders shrink together when the target is smaller than both of them.
    const float srcX[] = {0, mCapInsets.origin.x, mCapInsets.getMaxX(), picture.width};
    const float srcY[] = {0, mCapInsets.origin.y, mCapInsets.getMaxY(), picture.height};
    const float left = srcX[1] * mCapScale.x;
    const float right = (picture.width - srcX[2]) * mCapScale.x;
    const float top = srcY[1] * mCapScale.y;
    const float bottom = (picture.height - srcY[2]) * mCapScale.y;
    const float fitX = std::min(1.0f, target.width / std::max(left + right, 1e-3f));
    const float fitY = std::min(1.0f, target.height / std::max(top + bottom, 1e-3f));
    const float dstX[] = {0, left * fitX, target.width - right * fitX, target.width};
    const float dstY[] = {target.height, target.height - top * fitY, bottom * fitY, 0};
    const Color3B c = getColor();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float x0 = dstX[col], x1 = dstX[col + 1];
            const float yTop = dstY[row], yBottom = dstY[row + 1];
            if (x1 <= x0 || yTop <= yBottom) {
                continue;
            }
            const float u0 = srcX[col] * scale, u1 = srcX[col + 1] * scale;
            const float v0 = srcY[row] * scale, v1 = srcY[row + 1] * scale;
            queue.addTexture(*mTexture, {Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0), Vec2(u0, v0)},
                             {toWorld.apply({x0, yBottom}), toWorld.apply({x1, yBottom}),
                              toWorld.apply({x1, yTop}), toWorld.apply({x0, yTop})},
                             {c.r, c.g, c.b, opacity});
        }
    }
}

} // namespace eng

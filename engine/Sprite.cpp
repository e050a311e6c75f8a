/*
 * Builds sprites around a SpriteFrame and turns that frame into one textured quad, or a
 * nine-slice, when drawn. The create functions return a sprite even when the picture or frame is
 * not found; it then has no frame and draw() queues nothing. Setting a frame also sets the content
 * size, but only the nine-slice path draws to that size; a plain sprite is drawn at the frame's
 * own size.
 */
#include "engine/Sprite.h"

#include "engine/RenderQueue.h"
#include "engine/SpriteFrameCache.h"

#include <cassert>

namespace eng {

namespace {
Sprite* makeSprite() {
    Sprite* sprite = makeAutoreleased<Sprite>();
    sprite->init();
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}
} // namespace

Sprite* Sprite::create() {
    return makeSprite();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = makeSprite();
    sprite->initWithFile(file);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = makeSprite();
    sprite->initWithSpriteFrameName(frameName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = makeSprite();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* sprite = makeSprite();
    if (texture) {
        sprite->setSpriteFrame(SpriteFrame::createWithTexture(texture));
    }
    return sprite;
}

bool Sprite::initWithFile(const std::string& file) {
    mFileName = file;
    Texture2D* texture = TextureCache::getInstance().addImage(file);
    if (!texture) {
        return false;
    }
    // This frame has no name, so setSpriteFrame leaves mFileName alone; the old cache name is
    // cleared separately, and only once loading has worked.
    setSpriteFrame(SpriteFrame::createWithTexture(texture));
    mFrameName.clear();
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    mFrameName = frameName;
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    assert((!mSlice || !frame || canSlice(*frame)) &&
           "a sliced sprite shows untrimmed, unturned frames: pack this frame so");
    mFrame = frame;
    // A null frame empties the sprite but leaves its names and content size as they were.
    if (frame) {
        if (!frame->getName().empty()) {
            mFrameName = frame->getName();
            mFileName.clear();
        }
        setContentSize(frame->getOriginalSize());
    }
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName)) {
        setSpriteFrame(frame);
    }
}

void Sprite::setNineSlice(std::optional<NineSlice> slice) {
    assert((!slice || !mFrame || canSlice(*mFrame)) &&
           "a sliced sprite shows untrimmed, unturned frames: pack this frame so");
    mSlice = slice;
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& toWorld, std::uint8_t opacity) {
    if (!mFrame || opacity == 0) {
        return;
    }
    const Color3B c = getColor();
    // canSlice is tested again because the asserts in the setters vanish under NDEBUG; a frame
    // that cannot be sliced is then drawn whole.
    if (mSlice && canSlice(*mFrame)) {
        queueNineSlice(queue, *mFrame, *mSlice, getContentSize(), toWorld,
                       {c.r, c.g, c.b, opacity});
        return;
    }
    // For example, an original of 100 x 80 pixels trimmed to 60 x 40, with offset (5, -10) and 2
    // pixels per point, gives left 12.5, bottom 5, w 30 and h 20.
    const float scale = mFrame->getTexture()->getPixelsPerPoint();
    const Rect r = mFrame->getRectInPixels();
    const Size original = mFrame->getOriginalSizeInPixels();
    const Vec2 offset = mFrame->getOffsetInPixels();
    // The trimmed rect sits centred in the original, moved by the offset (pixels, y up).
    const float left = ((original.width - r.size.width) / 2 + offset.x) / scale;
    const float bottom = ((original.height - r.size.height) / 2 + offset.y) / scale;
    const float w = r.size.width / scale;
    const float h = r.size.height / scale;
    const Quad corners = {toWorld.apply({left, bottom}), toWorld.apply({left + w, bottom}),
                          toWorld.apply({left + w, bottom + h}), toWorld.apply({left, bottom + h})};
    const float x = r.origin.x;
    const float y = r.origin.y;
    Quad tex;
    // The rect's size is the unturned one, so a 60 x 40 frame packed turned at (10, 20) covers x
    // 10 to 50 and y 20 to 80.
    if (mFrame->isRotated()) {
        // Packed turned a quarter clockwise: the frame's top edge is the region's right edge.
        tex = {Vec2(x, y), Vec2(x, y + r.size.width), Vec2(x + r.size.height, y + r.size.width),
               Vec2(x + r.size.height, y)};
    } else {
        // Texture y grows downwards, so the lower corners take the larger y.
        tex = {Vec2(x, y + r.size.height), Vec2(x + r.size.width, y + r.size.height),
               Vec2(x + r.size.width, y), Vec2(x, y)};
    }
    queue.addTexture(*mFrame->getTexture(), tex, corners, {c.r, c.g, c.b, opacity});
}

} // namespace eng

// SpriteFrame: one picture inside a texture (a sprite-sheet frame or a whole picture file).
// Rectangles are in texture pixels, origin top-left, as sprite-sheet files store them.
#pragma once

#include "engine/Geometry.h"
#include "engine/Ref.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

#include <string>

namespace eng {

class SpriteFrame : public Ref {
public:
    // `rect`: where the frame's pixels are in the texture (for a rotated frame, the size
    // before rotation); `offset`: the trimmed rect's centre relative to the original's
    // centre, pixels, y up; `originalSize`: the untrimmed size in pixels.
    static SpriteFrame* create(Texture2D* texture, Rect rect, bool rotated, Vec2 offset,
                               Size originalSize, std::string name = {});
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture2D* texture, std::string name = {});

    SpriteFrame(Texture2D* texture, Rect rect, bool rotated, Vec2 offset, Size originalSize,
                std::string name)
        : mTexture(texture), mRect(rect), mRotated(rotated), mOffset(offset),
          mOriginalSize(originalSize), mName(std::move(name)) {}

    Texture2D* getTexture() const { return mTexture.get(); }
    Rect getRectInPixels() const { return mRect; }
    bool isRotated() const { return mRotated; }
    Vec2 getOffsetInPixels() const { return mOffset; }
    Size getOriginalSizeInPixels() const { return mOriginalSize; }
    // The untrimmed size in points: what a sprite showing this frame measures.
    Size getOriginalSize() const;
    const std::string& getName() const { return mName; }

private:
    RefPtr<Texture2D> mTexture;
    Rect mRect;
    bool mRotated;
    Vec2 mOffset;
    Size mOriginalSize;
    std::string mName;
};

} // namespace eng

/*
 * Cuts a frame into a three-by-three grid in texture pixels and lays it over a grid on the target
 * box, queuing one quad for each cell that has an area. The frame must pass canSlice first,
 * because the source grid is built from the original size and takes no account of trimming or
 * rotation.
 */
#include "engine/NineSlice.h"

#include "engine/RenderQueue.h"
#include "engine/SpriteFrame.h"

#include <algorithm>
#include <cmath>

namespace eng {

bool canSlice(const SpriteFrame& frame) {
    const Size stored = frame.getRectInPixels().size;
    const Size original = frame.getOriginalSizeInPixels();
    // Half a pixel of slack absorbs float rounding, while a frame trimmed by a whole pixel still
    // fails.
    return !frame.isRotated() && std::abs(stored.width - original.width) < 0.5f &&
           std::abs(stored.height - original.height) < 0.5f;
}

void queueNineSlice(RenderQueue& queue, const SpriteFrame& frame, const NineSlice& slice,
                    Size target, const AffineTransform& toWorld, Color4B tint) {
    const float scale = frame.getTexture()->getPixelsPerPoint();
    const Size picture = frame.getOriginalSize();
    const Rect caps = slice.capInsets;
    // Source columns and rows in points from the frame's top-left; destination ones from
    // the bottom-left.
    const float srcX[] = {0, caps.origin.x, caps.getMaxX(), picture.width};
    const float srcY[] = {0, caps.origin.y, caps.getMaxY(), picture.height};
    const float left = srcX[1] * slice.capScale.x;
    const float right = (picture.width - srcX[2]) * slice.capScale.x;
    const float top = srcY[1] * slice.capScale.y;
    const float bottom = (picture.height - srcY[2]) * slice.capScale.y;
    // Borders of 20 and 20 on a target 30 wide give 0.75: each is drawn 15 wide, dstX is 0, 15,
    // 15, 30 and the middle column vanishes. The 1e-3 floor avoids dividing by zero when there are
    // no borders.
    const float fitX = std::min(1.0f, target.width / std::max(left + right, 1e-3f));
    const float fitY = std::min(1.0f, target.height / std::max(top + bottom, 1e-3f));
    const float dstX[] = {0, left * fitX, target.width - right * fitX, target.width};
    // Listed from the top down, so that one row index pairs with srcY, which grows downwards.
    const float dstY[] = {target.height, target.height - top * fitY, bottom * fitY, 0};
    const Vec2 origin = frame.getRectInPixels().origin;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const float x0 = dstX[col], x1 = dstX[col + 1];
            const float yTop = dstY[row], yBottom = dstY[row + 1];
            if (x1 <= x0 || yTop <= yBottom) {
                continue;
            }
            const float u0 = origin.x + srcX[col] * scale, u1 = origin.x + srcX[col + 1] * scale;
            const float v0 = origin.y + srcY[row] * scale, v1 = origin.y + srcY[row + 1] * scale;
            queue.addTexture(*frame.getTexture(),
                             {Vec2(u0, v1), Vec2(u1, v1), Vec2(u1, v0), Vec2(u0, v0)},
                             {toWorld.apply({x0, yBottom}), toWorld.apply({x1, yBottom}),
                              toWorld.apply({x1, yTop}), toWorld.apply({x0, yTop})},
                             tint);
        }
    }
}

} // namespace eng

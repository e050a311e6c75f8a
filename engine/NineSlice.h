// NineSlice: how a picture is drawn stretched to any size without distorting its border:
// cut by its cap insets into nine pieces, the corners keep their size, the edges stretch
// along one axis and the centre along both. Scale9Sprite draws a whole picture file this
// way; a Sprite draws its sprite-sheet frame this way once given a NineSlice.
#pragma once

#include "engine/Geometry.h"

#include <cstdint>

namespace eng {

class RenderQueue;
class SpriteFrame;

struct NineSlice {
    // The centre piece in the frame's points, measured from its top-left corner (x, y,
    // width, height); everything around it is the border.
    Rect capInsets;
    // How large the border is drawn, as a multiple of its size in the frame, per axis. A
    // node scaled unevenly can undo its scale here, so that its border keeps one thickness
    // on screen whatever size and scale it is shown at.
    Vec2 capScale{1, 1};
};

// Whether `frame` can be sliced: a nine-slice cuts the frame's own pixels, so they must be
// stored whole and upright (sheets pack such frames untrimmed and unturned).
bool canSlice(const SpriteFrame& frame);

// Queues the nine pieces of `frame` (canSlice) stretched over the box from (0, 0) to
// `target` (points, y up, in the coordinates `toWorld` takes to the world). Where `target`
// is narrower (or lower) than the two borders across it, those two shrink together to fit
// and the pieces between them are left out. Pieces that meet share their edges exactly, so
// a backend that fills whole pixels by their centres leaves no seam.
void queueNineSlice(RenderQueue& queue, const SpriteFrame& frame, const NineSlice& slice,
                    Size target, const AffineTransform& toWorld, Color4B tint);

} // namespace eng

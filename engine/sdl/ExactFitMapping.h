// ExactFitMapping: how the design area (points, origin bottom-left, y up) lies on a screen
// or picture of some pixel size (origin top-left, y down) under the exact-fit policy: the
// design area is stretched over the whole surface on both axes. Used by the SDL renderer
// for drawing and by the SDL host to turn mouse positions into design points.
#pragma once

#include "engine/Geometry.h"

namespace eng {

class ExactFitMapping {
public:
    // Both sizes must be non-empty for a mapping that means anything; an empty one maps
    // everything to the origin.
    ExactFitMapping(Size designSize, Size surfaceSize);

    Vec2 toSurface(Vec2 designPoint) const;
    Vec2 toDesign(Vec2 surfacePoint) const;

private:
    Size mDesign;
    Size mSurface;
};

} // namespace eng

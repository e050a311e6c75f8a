// Implements no engine interface: the fit that SdlRenderBackend draws with and SdlWindow maps input
// through.
// Lacks: nothing.
//
// FitMapping: how the design area (points, origin bottom-left, y up) lies on a screen or
// picture of some pixel size (origin top-left, y down). Under the exact fit the design area
// is stretched over the whole surface on both axes; kept in proportion it is scaled alike
// on both axes, as large as fits, centred, with bars on the two sides (pillarbox) or above
// and below (letterbox). Used by the SDL renderer for drawing and by the SDL window to turn
// mouse and finger positions into design points.
#pragma once

#include "engine/Geometry.h"

namespace eng {

enum class Fit {
    Exact,
    KeepProportions,
};

class FitMapping {
public:
    // Both sizes must be non-empty for a mapping that means anything; an empty one maps
    // everything to the origin.
    FitMapping(Size designSize, Size surfaceSize, Fit fit = Fit::Exact);

    // Where the design area lies on the surface (origin top-left): the whole surface under
    // the exact fit; kept in proportion, on whole pixels when the surface's size is whole.
    Rect getPicture() const { return mPicture; }
    // Whether a surface point is on the picture rather than on a bar (edges count as on).
    bool isOnPicture(Vec2 surfacePoint) const { return mPicture.containsPoint(surfacePoint); }

    Vec2 toSurface(Vec2 designPoint) const;
    // A point on a bar maps to a design point outside the design area.
    Vec2 toDesign(Vec2 surfacePoint) const;

private:
    Size mDesign;
    Rect mPicture;
};

} // namespace eng

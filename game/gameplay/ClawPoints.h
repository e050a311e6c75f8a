// ClawPoints: the claw's test points in world coordinates at one moment, and the circle that
// holds them all. Hook::getWorldPoints makes one per step of the claw going out; every live
// target then tests itself against it (BaseTarget::isTouchedBy), so the points are
// transformed once per step rather than once per target.
#pragma once

#include "engine/Geometry.h"

#include <array>
#include <span>

class ClawPoints {
public:
    static constexpr int kCountPoint = 30;

    // `points` in world coordinates, in the claw's order.
    explicit ClawPoints(const std::array<eng::Vec2, kCountPoint>& points);

    std::span<const eng::Vec2> points() const { return mPoints; }
    // False only when no point can lie within `radius` of `centre` (world coordinates): a
    // cheap first test before a shape's exact one. It leaves a point of slack, far more than
    // the float rounding of the exact tests, so it never turns away a point they accept.
    bool mayReach(eng::Vec2 centre, float radius) const;

private:
    std::array<eng::Vec2, kCountPoint> mPoints;
    // The circle around every point, in double so its own rounding stays far inside the
    // slack.
    double mCentreX = 0;
    double mCentreY = 0;
    double mRadius = 0;
};

#include "gameplay/ClawPoints.h"

#include <algorithm>
#include <cmath>

namespace {

// Points of slack in mayReach: the exact tests round to a few thousandths of a point on a
// field a few thousand points across.
constexpr double kSlack = 1.0;

} // namespace

ClawPoints::ClawPoints(const std::array<eng::Vec2, kCountPoint>& points) : mPoints(points) {
    double minX = mPoints[0].x, maxX = minX, minY = mPoints[0].y, maxY = minY;
    for (eng::Vec2 p : mPoints) {
        minX = std::min(minX, static_cast<double>(p.x));
        maxX = std::max(maxX, static_cast<double>(p.x));
        minY = std::min(minY, static_cast<double>(p.y));
        maxY = std::max(maxY, static_cast<double>(p.y));
    }
    mCentreX = (minX + maxX) / 2;
    mCentreY = (minY + maxY) / 2;
    double farthest = 0;
    for (eng::Vec2 p : mPoints) {
        const double dx = p.x - mCentreX;
        const double dy = p.y - mCentreY;
        farthest = std::max(farthest, dx * dx + dy * dy);
    }
    mRadius = std::sqrt(farthest);
}

bool ClawPoints::mayReach(eng::Vec2 centre, float radius) const {
    const double dx = centre.x - mCentreX;
    const double dy = centre.y - mCentreY;
    const double reach = mRadius + radius + kSlack;
    return dx * dx + dy * dy <= reach * reach;
}

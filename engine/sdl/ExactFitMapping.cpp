/*
 * Scales points between design area and surface, each axis by its own factor, and flips y: a
 * 100x50 design on a 200x200 surface sends (10, 10) to (20, 160) and back.
 */
#include "engine/sdl/ExactFitMapping.h"

namespace eng {

namespace {
float ratio(float numerator, float denominator) {
    return denominator > 0 ? numerator / denominator : 0.0f;
}
} // namespace

ExactFitMapping::ExactFitMapping(Size designSize, Size surfaceSize)
    : mDesign(designSize), mSurface(surfaceSize) {}

Vec2 ExactFitMapping::toSurface(Vec2 designPoint) const {
    const float sx = ratio(mSurface.width, mDesign.width);
    const float sy = ratio(mSurface.height, mDesign.height);
    return {designPoint.x * sx, mSurface.height - designPoint.y * sy};
}

Vec2 ExactFitMapping::toDesign(Vec2 surfacePoint) const {
    const float sx = ratio(mDesign.width, mSurface.width);
    const float sy = ratio(mDesign.height, mSurface.height);
    // Flips before scaling, because the surface height is in pixels.
    return {surfacePoint.x * sx, (mSurface.height - surfacePoint.y) * sy};
}

} // namespace eng

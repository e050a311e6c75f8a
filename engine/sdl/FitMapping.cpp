/*
 * Converts between design points and surface pixels by way of one rectangle, the picture, which
 * the constructor works out once. Both directions measure y from the picture's bottom edge, which
 * flips the axis.
 */
#include "engine/sdl/FitMapping.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// An empty size gives a factor of 0 instead of a division by zero.
float ratio(float numerator, float denominator) {
    return denominator > 0 ? numerator / denominator : 0.0f;
}

// Whole pixels, so the bars' edges are sharp and the same on every frame.
Rect proportionalPicture(Size design, Size surface) {
    // The smaller ratio fits both ways: a 480 x 320 design on 1920 x 1080 has ratios 4 and 3.375,
    // giving a 1620 x 1080 picture at x = 150.
    const float scale =
        std::min(ratio(surface.width, design.width), ratio(surface.height, design.height));
    // Rounding up could pass the edge of a surface with a fractional size, hence the min.
    const float width = std::min(surface.width, std::round(design.width * scale));
    const float height = std::min(surface.height, std::round(design.height * scale));
    return {std::floor((surface.width - width) / 2), std::floor((surface.height - height) / 2),
            width, height};
}
} // namespace

FitMapping::FitMapping(Size designSize, Size surfaceSize, Fit fit)
    : mDesign(designSize),
      mPicture(fit == Fit::KeepProportions ? proportionalPicture(designSize, surfaceSize)
                                           : Rect(0, 0, surfaceSize.width, surfaceSize.height)) {}

Vec2 FitMapping::toSurface(Vec2 designPoint) const {
    const float sx = ratio(mPicture.size.width, mDesign.width);
    const float sy = ratio(mPicture.size.height, mDesign.height);
    return {mPicture.getMinX() + designPoint.x * sx, mPicture.getMaxY() - designPoint.y * sy};
}

Vec2 FitMapping::toDesign(Vec2 surfacePoint) const {
    const float sx = ratio(mDesign.width, mPicture.size.width);
    const float sy = ratio(mDesign.height, mPicture.size.height);
    return {(surfacePoint.x - mPicture.getMinX()) * sx, (mPicture.getMaxY() - surfacePoint.y) * sy};
}

} // namespace eng

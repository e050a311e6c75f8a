/*
 * Composes and inverts affine transforms, treating points as row vectors, so the transform applied
 * first is the left factor.
 */
#include "engine/Geometry.h"

namespace eng {

AffineTransform AffineTransform::concat(const AffineTransform& t1, const AffineTransform& t2) {
    return {t1.a * t2.a + t1.b * t2.c,           t1.a * t2.b + t1.b * t2.d,
            t1.c * t2.a + t1.d * t2.c,           t1.c * t2.b + t1.d * t2.d,
            t1.tx * t2.a + t1.ty * t2.c + t2.tx, t1.tx * t2.b + t1.ty * t2.d + t2.ty};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A scale by zero, for instance, cannot be undone; the identity stands in.
    if (det == 0) {
        return {};
    }
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

} // namespace eng

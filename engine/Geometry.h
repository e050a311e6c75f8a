// Points, sizes, rectangles, colours and 2D affine transforms in design points
// (origin bottom-left, y up).
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// A point or an offset, passed by value. Equality compares the floats exactly, so results of
// different calculations may differ by rounding.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// An area given by its bottom-left corner and its size; the maximum edges are computed on each
// call, not stored.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(Vec2 p) const {
        // Two rectangles that share an edge both contain a point on it. A zero-sized one still
        // contains its origin, while a negative width or height contains nothing.
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    constexpr bool operator==(const Rect&) const = default;
};

// Starts as white, with 255 as full intensity.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

// Starts as opaque white.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity, which leaves points unchanged.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // The translation is added after the linear part: with a = 2 and tx = 10, x = 3 becomes 16.
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `first`, then `then`.
    static AffineTransform concat(const AffineTransform& first, const AffineTransform& then);
    // Undoes apply() up to rounding; gives the identity when a * d - b * c is zero.
    AffineTransform inverted() const;
};

} // namespace eng

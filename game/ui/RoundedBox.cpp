#include "ui/RoundedBox.h"

#include "engine/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Enough for a ring of 70 points across to read as round.
constexpr int kSegmentsPerCorner = 10;
// How far a band's straight sides reach into its corners' arcs, in points.
constexpr float kSideOverlap = 2;

} // namespace

RoundedBox* RoundedBox::create(const Look& look) {
    return eng::makeAutoreleased<RoundedBox>(look);
}

RoundedBox::RoundedBox(const Look& look) {
    setLook(look);
}

void RoundedBox::setLook(const Look& look) {
    mLook = look;
    setContentSize(look.size);
}

float RoundedBox::cornerRadius() const {
    return std::clamp(mLook.cornerRadius, 0.0f, std::min(mLook.size.width, mLook.size.height) / 2);
}

std::vector<eng::Vec2> RoundedBox::outline(float inset) const {
    const eng::Size s = mLook.size;
    const float radius = cornerRadius();
    // The corners' centres stay put where they can, so the band keeps one thickness all round;
    // a band thicker than the radius gets square inner corners.
    const float c = std::max(radius, inset);
    const float r = c - inset;
    const eng::Vec2 centres[4] = {
        {c, c},
        {s.width - c, c},
        {s.width - c, s.height - c},
        {c, s.height - c},
    };
    std::vector<eng::Vec2> points;
    points.reserve(4 * (kSegmentsPerCorner + 1));
    for (int corner = 0; corner < 4; ++corner) {
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        for (int i = 0; i <= kSegmentsPerCorner; ++i) {
            const float angle = start + 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                            kSegmentsPerCorner;
            points.push_back(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
    }
    return points;
}

void RoundedBox::draw(eng::RenderQueue& queue, const eng::AffineTransform& toWorld,
                      std::uint8_t opacity) {
    if (opacity == 0 || mLook.size.width <= 0 || mLook.size.height <= 0) {
        return;
    }
    const eng::Color4B color = {mLook.color.r, mLook.color.g, mLook.color.b,
                                static_cast<std::uint8_t>(mLook.color.a * opacity / 255)};
    const std::vector<eng::Vec2> outer = outline(0);
    const std::size_t count = outer.size();
    if (mLook.thickness <= 0) {
        const eng::Vec2 centre = toWorld.apply({mLook.size.width / 2, mLook.size.height / 2});
        for (std::size_t i = 0; i < count; ++i) {
            queue.addSolid(
                {centre, centre, toWorld.apply(outer[i]), toWorld.apply(outer[(i + 1) % count])},
                color);
        }
        return;
    }
    const std::vector<eng::Vec2> inner = outline(mLook.thickness);
    // A straight side is an upright rectangle, which SDL's software renderer fills with its
    // edges cut down to whole pixels while the arcs' triangles keep theirs: the sides reach a
    // little into the arcs so that no seam shows where they meet. Along the arc's tangent
    // that strays from the outline by less than a quarter of a point.
    const float reach = std::min(kSideOverlap, cornerRadius() / 4);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        eng::Vec2 along = {0, 0};
        if (i % (kSegmentsPerCorner + 1) == kSegmentsPerCorner) {
            const eng::Vec2 side = outer[next] - outer[i];
            const float length = std::hypot(side.x, side.y);
            if (length > 0) {
                along = side * (reach / length);
            }
        }
        queue.addSolid({toWorld.apply(inner[i] - along), toWorld.apply(outer[i] - along),
                        toWorld.apply(outer[next] + along), toWorld.apply(inner[next] + along)},
                       color);
    }
}

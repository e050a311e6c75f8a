#include "ui/RoundedBox.h"

#include "engine/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Enough for a ring of 70 points across to read as round.
constexpr int kSegmentsPerCorner = 10;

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

std::vector<eng::Vec2> RoundedBox::outline(float inset) const {
    const eng::Size s = mLook.size;
    const float radius = std::clamp(mLook.cornerRadius, 0.0f, std::min(s.width, s.height) / 2);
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
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t next = (i + 1) % count;
        queue.addSolid({toWorld.apply(inner[i]), toWorld.apply(outer[i]),
                        toWorld.apply(outer[next]), toWorld.apply(inner[next])},
                       color);
    }
}

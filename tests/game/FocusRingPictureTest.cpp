// The focus ring as the window draws it (the desktop renderer into memory, on the asset
// package): its gold band runs unbroken all the way round each focused button, with no
// seam where a straight side meets a rounded corner.
#include "HeadlessGame.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "ui/FocusRing.h"
#include "ui/MButton.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace {

// Points every half point along the middle of the ring's gold band, in design points.
std::vector<eng::Vec2> bandMiddle(const FocusRing::RingShape& shape) {
    const float inset = FocusRing::kRim + FocusRing::kThickness / 2;
    const eng::Rect box = shape.box;
    const float radius =
        std::min(shape.cornerRadius, std::min(box.size.width, box.size.height) / 2);
    const float r = radius - inset;
    const eng::Vec2 centres[4] = {
        {box.getMinX() + radius, box.getMinY() + radius},
        {box.getMaxX() - radius, box.getMinY() + radius},
        {box.getMaxX() - radius, box.getMaxY() - radius},
        {box.getMinX() + radius, box.getMaxY() - radius},
    };
    std::vector<eng::Vec2> points;
    auto addLine = [&points](eng::Vec2 from, eng::Vec2 to) {
        const float length = std::hypot(to.x - from.x, to.y - from.y);
        const int steps = static_cast<int>(std::ceil(length * 2));
        for (int i = 0; i < steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            points.push_back({from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)});
        }
    };
    for (int corner = 0; corner < 4; ++corner) {
        const float start = std::numbers::pi_v<float> * (1.0f + 0.5f * static_cast<float>(corner));
        const int steps = std::max(1, static_cast<int>(std::ceil(r * std::numbers::pi_v<float>)));
        for (int i = 0; i < steps; ++i) {
            const float angle = start + 0.5f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                            static_cast<float>(steps);
            points.push_back(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)});
        }
        // The straight side from this corner's arc to the next one's.
        const float along = start + 0.5f * std::numbers::pi_v<float>;
        const eng::Vec2 out = {r * std::cos(along), r * std::sin(along)};
        addLine(centres[corner] + out, centres[(corner + 1) % 4] + out);
    }
    return points;
}

bool gold(SDL_Color c) {
    return std::abs(c.r - 247) < 30 && std::abs(c.g - 197) < 30 && std::abs(c.b - 49) < 40;
}

TEST(FocusRingPictureTest, TheGoldBandIsUnbrokenRoundEveryMenuButton) {
    if (!HeadlessGame::hasAssetPackage()) {
        GTEST_SKIP() << "the menu is drawn from the asset package";
    }
    HeadlessGame game(7, HeadlessGame::Start::Menu);
    const auto backend = eng::SdlRenderBackend::createOffscreen(960, 640);
    ASSERT_NE(backend, nullptr) << SDL_GetError();
    ASSERT_EQ(game.run("frames 30\n"), 0) << game.err();
    const std::vector<FocusTarget> targets =
        focusTargets(eng::Director::getInstance().getRunningScene());
    ASSERT_EQ(targets.size(), 3u) << "the two corner buttons and Play";
    for (const FocusTarget& target : targets) {
        ASSERT_EQ(game.run("key tab\nframes 1\n"), 0) << game.err();
        const FocusRing* ring = FocusRing::find(eng::Director::getInstance().getRunningScene());
        ASSERT_NE(ring, nullptr);
        ASSERT_EQ(ring->getTarget(), target.node);
        SCOPED_TRACE(dynamic_cast<MButton*>(target.node)->getFrameNormal());
        eng::Director::getInstance().drawScene(*backend);
        const SDL_Surface* shot = backend->getOffscreenOutput();
        int gaps = 0;
        for (const eng::Vec2& p : bandMiddle(FocusRing::ringShape(target))) {
            const int x = static_cast<int>(std::floor(p.x));
            const int row = static_cast<int>(std::floor(640 - p.y));
            ASSERT_TRUE(x >= 0 && x < 960 && row >= 0 && row < 640) << "the ring is on screen";
            const Uint32 value =
                static_cast<const Uint32*>(shot->pixels)[row * shot->pitch / 4 + x];
            SDL_Color c;
            SDL_GetRGBA(value, shot->format, &c.r, &c.g, &c.b, &c.a);
            if (!gold(c) && ++gaps <= 3) {
                ADD_FAILURE() << "no gold at (" << p.x << ", " << p.y << "): " << int(c.r) << ","
                              << int(c.g) << "," << int(c.b);
            }
        }
        EXPECT_EQ(gaps, 0) << "points along the band without gold";
    }
}

} // namespace

// The focus ring as the window draws it (the desktop renderer into memory, on the asset
// package): its gold band runs unbroken all the way round each focused button, with no
// seam where a straight side meets a rounded corner, and around a board it is rounded as
// the board is drawn, whatever the board's two scales.
#include "GameFixture.h"
#include "engine/sdl/SdlRenderBackend.h"
#include "ui/FocusRing.h"
#include "ui/MButton.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <optional>
#include <set>
#include <string>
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

bool dark(SDL_Color c) {
    return c.r + c.g + c.b < 400;
}

class FocusRingPictureTest : public GameTest {
protected:
    FocusRingPictureTest()
        : GameTest({.needsPackage = "the buttons are drawn from the asset package",
                    .start = HeadlessGame::Start::Menu}) {}
    void SetUp() override {
        GameTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        mBackend = eng::SdlRenderBackend::createOffscreen(960, 640);
        ASSERT_NE(mBackend, nullptr) << SDL_GetError();
        run("frames 30\n");
    }
    // The pictures' backend goes before the game, as it came after it.
    void TearDown() override {
        mBackend.reset();
        GameTest::TearDown();
    }
    static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }

    // Tabs over every focus target of what is in front, drawing the screen with the ring on
    // each and handing that target to `check`.
    void ringEach(const std::function<void(const FocusTarget&)>& check) {
        const std::vector<FocusTarget> targets = focusTargets(running());
        ASSERT_FALSE(targets.empty());
        std::set<const eng::Node*> ringed;
        for (std::size_t step = 0; step < targets.size(); ++step) {
            run("key tab\nframes 1\n");
            const FocusRing* ring = FocusRing::find(running());
            ASSERT_NE(ring, nullptr);
            const auto on = std::find_if(targets.begin(), targets.end(), [ring](const auto& t) {
                return t.node == ring->getTarget();
            });
            ASSERT_NE(on, targets.end());
            ringed.insert(on->node);
            SCOPED_TRACE(dynamic_cast<MButton*>(on->node)->getFrameNormal());
            eng::Director::getInstance().drawScene(*mBackend);
            check(*on);
        }
        EXPECT_EQ(ringed.size(), targets.size()) << "Tab goes over every button";
    }

    // The pixel under design point `p`.
    SDL_Color at(eng::Vec2 p) const {
        const SDL_Surface* shot = mBackend->getOffscreenOutput();
        const int x = static_cast<int>(std::floor(p.x));
        const int row = static_cast<int>(std::floor(640 - p.y));
        EXPECT_TRUE(x >= 0 && x < 960 && row >= 0 && row < 640) << "off screen";
        SDL_Color c{};
        if (x >= 0 && x < 960 && row >= 0 && row < 640) {
            const Uint32 value =
                static_cast<const Uint32*>(shot->pixels)[row * shot->pitch / 4 + x];
            SDL_GetRGBA(value, shot->format, &c.r, &c.g, &c.b, &c.a);
        }
        return c;
    }

    // How far from `from` along the unit vector `way` the first dark pixel lies, within
    // `length` points.
    std::optional<float> firstDark(eng::Vec2 from, eng::Vec2 way, float length) const {
        for (float t = 0; t <= length; t += 0.1f) {
            if (dark(at(from + way * t))) {
                return t;
            }
        }
        return std::nullopt;
    }

    std::unique_ptr<eng::SdlRenderBackend> mBackend;
};

TEST_F(FocusRingPictureTest, TheGoldBandIsUnbrokenRoundEveryMenuButton) {
    ASSERT_EQ(focusTargets(running()).size(), 3u) << "Play and the two corner buttons";
    ringEach([this](const FocusTarget& target) {
        int gaps = 0;
        for (const eng::Vec2& p : bandMiddle(FocusRing::ringShape(target))) {
            const SDL_Color c = at(p);
            if (!gold(c) && ++gaps <= 3) {
                ADD_FAILURE() << "no gold at (" << p.x << ", " << p.y << "): " << int(c.r) << ","
                              << int(c.g) << "," << int(c.b);
            }
        }
        EXPECT_EQ(gaps, 0) << "points along the band without gold";
    });
}

// A board's outline is measured on the screen: how far in it starts from the top and the
// left of its box, and how far in along the diagonals from the top corners, which gives the
// radius of its rounded corners. The ring is drawn concentric with the corner it is told of
// (the box's: that radius plus the inset; see DesktopControlsTest), and that corner is the
// one drawn.
TEST_F(FocusRingPictureTest, EachBoardsRingIsToldTheCornerTheBoardIsDrawnWith) {
    int boards = 0;
    auto checkBoard = [&](const FocusTarget& target) {
        const eng::Rect face = target.face;
        if (std::abs(face.size.width - face.size.height) < 0.5f) {
            return;
        }
        ++boards;
        // The board alone: the ring's corners lie inside the corners of the board's box.
        FocusRing* ring = FocusRing::find(running());
        ring->setVisible(false);
        eng::Director::getInstance().drawScene(*mBackend);
        ring->setVisible(true);
        // Nothing but light background within this of the box, all round.
        constexpr float kOff = 2;
        const float midX = face.origin.x + face.size.width / 2;
        const float top = face.getMaxY();
        const std::optional<float> fromTop = firstDark({midX, top + kOff}, {0, -1}, 20);
        const std::optional<float> fromLeft =
            firstDark({face.getMinX() - kOff, face.origin.y + face.size.height * 0.6f}, {1, 0}, 20);
        const float half = std::numbers::sqrt2_v<float> / 2;
        const std::optional<float> fromLeftCorner =
            firstDark({face.getMinX(), top}, {half, -half}, 40);
        const std::optional<float> fromRightCorner =
            firstDark({face.getMaxX(), top}, {-half, -half}, 40);
        ASSERT_TRUE(fromTop && fromLeft && fromLeftCorner && fromRightCorner);
        const float inset = (*fromTop + *fromLeft) / 2 - kOff;
        // Both corners together, as the board's pieces land on whole pixels either side.
        const float diagonal = (*fromLeftCorner + *fromRightCorner) / 2;
        // A corner of radius r whose arc starts `inset` in from the box's sides meets the
        // diagonal sqrt 2 × inset + (sqrt 2 − 1) × r in from the box's corner.
        const float radius =
            (diagonal - std::numbers::sqrt2_v<float> * inset) / (std::numbers::sqrt2_v<float> - 1);
        EXPECT_NEAR(target.cornerRadius, radius + inset, 3)
            << "drawn " << radius << " points round, " << inset << " in";
    };
    ringEach(checkBoard);
    run("key back\nframes 40\n");
    ringEach(checkBoard);
    run("key back\nframes 40\ntap 908 588\nframes 40\n");
    ringEach(checkBoard);
    EXPECT_EQ(boards, 6) << "Play; Yes and No; the settings' three boards";
}

} // namespace

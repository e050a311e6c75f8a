// What the claw touches: the first live target, in list order, that one of its 30 test points
// lies in. The step tests each target once against the claw's points in world coordinates,
// turning away at once a target out of the claw's reach; that must pick exactly the target a
// point-by-point test of every shape picks, edges included.
#include "PlayFixture.h"
#include "gameplay/Hook.h"
#include "targets/BaseTarget.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

class ClawTouchTest : public PlayFixture {
protected:
    // Uniform in [low, high), the same on every machine (the library's distributions are
    // not).
    float uniform(float low, float high) {
        const double unit = static_cast<double>(mRandom() >> 8) / 16777216.0;
        return low + static_cast<float>(unit * (high - low));
    }
    int below(int count) { return static_cast<int>(mRandom() % static_cast<unsigned>(count)); }
    // Where to put `target` (world coordinates) for a claw test: mostly far off; now and
    // then around a test point, as far from it as the shape reaches, give or take; and
    // sometimes just within reach of an end point, straight out along the claw's edge, where
    // the claw's reach is tightest.
    eng::Vec2 spotFor(const BaseTarget& target, const Hook& hook) {
        if (below(20) != 0) {
            return {uniform(-300, 1260), uniform(-300, 940)};
        }
        const eng::Size size = target.getContentSize();
        const float reach = target.getTypeTarget() == kTargetTnt
                                ? std::hypot(size.width, size.height) / 2
                                : target.getRadiusTarget();
        const eng::AffineTransform toWorld = hook.getNodeToWorldTransform();
        const eng::RefVector<eng::Node>& points = hook.getPointsCollide();
        if (below(4) == 0) {
            const bool first = below(2) == 0;
            const eng::Vec2 end =
                toWorld.apply((first ? points.front() : points.back())->getPosition());
            const eng::Vec2 other =
                toWorld.apply((first ? points.back() : points.front())->getPosition());
            const eng::Vec2 out = end - other;
            return end + out * (reach * (1 - uniform(0, 1e-3f)) / out.distance({}));
        }
        const eng::Node* point =
            points.at(static_cast<std::size_t>(below(Hook::kCountPointCollide)));
        const float angle = uniform(0, 6.2831853f);
        return toWorld.apply(point->getPosition()) +
               eng::Vec2(std::cos(angle), std::sin(angle)) * (reach * uniform(0.8f, 1.1f));
    }

    std::mt19937 mRandom{20270102};
};

// The answer without any shortcut: each target's own point test on every test point,
// targets in list order.
BaseTarget* firstTouchedPointByPoint(GameScene& play) {
    const eng::AffineTransform toWorld = play.getHook()->getNodeToWorldTransform();
    for (BaseTarget* target : play.getArrTargetLive()) {
        for (const eng::Node* point : play.getHook()->getPointsCollide()) {
            if (target->isContainPoint(toWorld.apply(point->getPosition()))) {
                return target;
            }
        }
    }
    return nullptr;
}

// Every kind that lies in a field, the barrel and both mice.
const Placement kEveryKind[] = {
    still(kTargetGoldBig, 100, 100),
    still(kTargetGoldMedium, 200, 100),
    still(kTargetGoldSmall, 300, 100),
    still(kTargetGoldTiny, 400, 100),
    still(kTargetStoneBig, 500, 100),
    still(kTargetStoneSmall, 600, 100),
    still(kTargetDiamond, 700, 100),
    still(kTargetBone, 800, 100),
    still(kTargetTreasureBag, 100, 300),
    still(kTargetSkull, 200, 300),
    tnt(300, 300),
    mouse(400, 300, 600, 300),
    gemMouse(500, 250, 700, 250),
    tnt(600, 200),
};

TEST_F(ClawTouchTest, FirstTouchedTargetIsTheOneAPointByPointTestFinds) {
    playLayout(kEveryKind);
    GameScene& play = scene();
    Hook& hook = *play.getHook();
    int touched = 0;
    int notFirstInList = 0;
    constexpr int kTrials = 10000;
    for (int trial = 0; trial < kTrials; ++trial) {
        hook.setPosition(uniform(150, 810), uniform(120, 420));
        hook.setRotation(uniform(-80, 80));
        for (BaseTarget* target : play.getArrTargetLive()) {
            target->setPosition(target->getParent()->convertToNodeSpace(spotFor(*target, hook)));
        }
        BaseTarget* expected = firstTouchedPointByPoint(play);
        ASSERT_EQ(play.firstTouchedTarget(), expected) << "trial " << trial;
        touched += expected != nullptr;
        notFirstInList += expected && expected != play.getArrTargetLive()[0];
    }
    // Both answers come up often, and the list order decides many of the catches.
    EXPECT_GT(touched, kTrials / 4);
    EXPECT_LT(touched, kTrials * 3 / 4);
    EXPECT_GT(notFirstInList, kTrials / 8);
}

TEST_F(ClawTouchTest, CircleEdgeIsDecidedAsTheRoundedDistanceAlwaysDecidedIt) {
    // A point on the circle, then nudged a few float steps either way: whether it is inside
    // is `distance <= radius` in float, the root rounded, as the catch has always measured.
    const Placement layout[] = {still(kTargetDiamond, 500, 300), still(kTargetGoldBig, 300, 200)};
    playLayout(layout);
    int inside = 0;
    int outside = 0;
    for (BaseTarget* target : scene().getArrTargetLive()) {
        target->setPosition(target->getPosition() + eng::Vec2(uniform(0, 1), uniform(0, 1)));
        const eng::Vec2 centre = target->getParent()->convertToWorldSpace(target->getPosition());
        const float radius = target->getRadiusTarget();
        for (int i = 0; i < 20000; ++i) {
            const float angle = uniform(0, 6.2831853f);
            eng::Vec2 point = centre + eng::Vec2(std::cos(angle), std::sin(angle)) * radius;
            for (int step = below(7) - 3; step != 0; step += step > 0 ? -1 : 1) {
                const float away = step > 0 ? 1e9f : -1e9f;
                point.x = std::nextafter(point.x, point.x > centre.x ? away : -away);
            }
            const bool expected = centre.distance(point) <= radius;
            ASSERT_EQ(target->isContainPoint(point), expected)
                << "radius " << radius << " point " << point.x << ", " << point.y;
            ++(expected ? inside : outside);
        }
    }
    EXPECT_GT(inside, 10000);
    EXPECT_GT(outside, 10000);
}

} // namespace

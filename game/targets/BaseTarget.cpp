#include "targets/BaseTarget.h"

#include "engine/AudioEngine.h"
#include "engine/Random.h"
#include "gameplay/ClawPoints.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int treasureBagScore(bool clover, int sticksHeld) {
    const TreasureBagDraw& bag = kTreasureBag;
    const int r = eng::Random::next() % bag.sides;
    if (r < bag.moneySides) {
        const int low = clover ? bag.cloverLow : bag.moneyLow;
        return eng::Random::next() % (bag.moneyHigh - low + 1) + low;
    }
    if (r == bag.moneySides && sticksHeld <= 3) {
        return BaseTarget::kScoreDynamite;
    }
    return BaseTarget::kScoreStrengthDrink;
}

// The catch has always asked `centre.distance(point) <= radius`: the root of the squared
// distance, rounded to float, against the radius. That holds exactly when the squared
// distance is below the square of the midpoint between the radius and the next float up
// (the roots between them round down to the radius). The square is exact in double, and no
// float equals it, so there is no tie to round.
double squaredReach(float radius) {
    const double midpoint =
        (static_cast<double>(radius) +
         static_cast<double>(std::nextafter(radius, std::numeric_limits<float>::infinity()))) /
        2;
    return midpoint * midpoint;
}

// `reach` from squaredReach.
bool isWithin(eng::Vec2 centre, double reach, eng::Vec2 point) {
    const eng::Vec2 d = centre - point;
    const float squared = d.x * d.x + d.y * d.y;
    return squared < reach;
}

} // namespace

eng::Vec2 BaseTarget::getWorldCentre() const {
    return getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
}

bool BaseTarget::isContainPoint(eng::Vec2 point) const {
    return isWithin(getWorldCentre(), squaredReach(mRadiusTarget), point);
}

bool BaseTarget::isTouchedBy(const ClawPoints& claw) const {
    const eng::Vec2 centre = getWorldCentre();
    if (!claw.mayReach(centre, mRadiusTarget)) {
        return false;
    }
    const double reach = squaredReach(mRadiusTarget);
    const std::span<const eng::Vec2> points = claw.points();
    return std::any_of(points.begin(), points.end(),
                       [&](eng::Vec2 point) { return isWithin(centre, reach, point); });
}

void BaseTarget::handleEateTarget() {
    setGlobalZOrder(kPriorityCaught);
    if (const char* sound = targetKind(mTypeTarget).catchSound) {
        eng::AudioEngine::getInstance().playEffect(sound, false, 1.0f, 0.0f, 1.0f);
    }
}

void BaseTarget::handleDisactive() {
    // A walk left running would move the parked target back into the field.
    stopAllActions();
    setVisible(false);
    setPosition(-2000, -2000);
}

void BaseTarget::handlePauseTarget() {
    setGlobalZOrder(0);
}

void BaseTarget::handleUnpauseTarget() {
    setGlobalZOrder(kPriorityField);
}

void BaseTarget::initEntity() {
    setGlobalZOrder(kPriorityField);
}

void BaseTarget::measureShape() {
    const TargetKind& kind = targetKind(mTypeTarget);
    const float width = getContentSize().width;
    mRadiusTarget = kind.hitRadius(width);
    mRadiusFollow = kind.hangRadius(width);
}

bool BaseTarget::isCollideExlodeBomb(eng::Vec2 point, float reach) const {
    const eng::Vec2 centre = getWorldCentre();
    // Whole points, as the blast has always measured them.
    const float dx = std::abs(std::trunc(centre.x - point.x));
    // Truncation drops fractions: offsets of 30.9 and 40.2 count as 30 and 40, distance 50, so
    // radius 20 with reach 30 is still a hit.
    const float dy = std::abs(std::trunc(centre.y - point.y));
    return std::sqrt(dx * dx + dy * dy) <= mRadiusTarget + reach;
}

int BaseTarget::getScoreWithTarget(const Boosts& boosts, int sticksHeld) const {
    if (mTypeTarget == kTargetTreasureBag) {
        return treasureBagScore(boosts.luckyClover, sticksHeld);
    }
    return targetKind(mTypeTarget).valueWith(boosts);
}

float BaseTarget::getSpeedMoveHookBack(const Boosts& boosts) const {
    const float speed = mTypeTarget == kTargetTreasureBag
                            ? static_cast<float>(eng::Random::next() % 7 + 2)
                            : targetKind(mTypeTarget).reelSpeed;
    return boostedReelSpeed(speed, boosts);
}

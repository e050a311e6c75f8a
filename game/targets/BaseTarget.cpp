#include "targets/BaseTarget.h"

#include "engine/AudioEngine.h"
#include "engine/Random.h"
#include "gameplay/ClawPoints.h"
#include "gameplay/GameScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct KindTraits {
    int value;
    float reelSpeed;
    const char* catchSound; // null: silent
};

// Indexed by typeTarget. The bag's value and speed are drawn instead (see below).
constexpr KindTraits kKinds[] = {
    {500, 2.2f, "sound/high-value.wav"},   // gold big
    {250, 5.5f, "sound/normal-value.wav"}, // gold medium
    {100, 7.0f, "sound/normal-value.wav"}, // gold small
    {50, 8.0f, "sound/normal-value.wav"},  // gold tiny
    {20, 2.3f, "sound/low-value.wav"},     // stone big
    {11, 2.35f, "sound/low-value.wav"},    // stone small
    {600, 8.5f, "sound/high-value.wav"},   // diamond
    {2, 8.3f, "sound/low-value.wav"},      // mouse
    {602, 8.3f, "sound/high-value.wav"},   // mouse with diamond
    {7, 8.25f, "sound/low-value.wav"},     // bone
    {0, 0.0f, "sound/normal-value.wav"},   // treasure bag
    {20, 8.25f, "sound/low-value.wav"},    // skull
    {1, 8.5f, nullptr},                    // TNT barrel
};

const KindTraits* traitsOf(typeTarget kind) {
    return kind >= 0 && kind <= kTargetTnt ? &kKinds[kind] : nullptr;
}

// The play scene's one-level boosts; none while no play scene exists.
Boosts currentBoosts() {
    const GameScene* scene = GameScene::getExistingInstance();
    return scene ? scene->getBoosts() : Boosts{};
}

int treasureBagScore(bool clover) {
    const int r = eng::Random::next() % 6;
    if (r <= 3) {
        const int e = eng::Random::next();
        return clover ? e % 600 + 201 : e % 800 + 1;
    }
    if (r == 4 && GameScene::mCountBombGame <= 3) {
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
    const KindTraits* traits = traitsOf(mTypeTarget);
    if (traits && traits->catchSound) {
        eng::AudioEngine::getInstance().playEffect(traits->catchSound, false, 1.0f, 0.0f, 1.0f);
    }
}

void BaseTarget::handleDisactive() {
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

bool BaseTarget::isCollideExlodeBomb(eng::Vec2 point, float reach) const {
    const eng::Vec2 centre = getWorldCentre();
    // Whole points, as the blast has always measured them.
    const float dx = std::abs(std::trunc(centre.x - point.x));
    const float dy = std::abs(std::trunc(centre.y - point.y));
    return std::sqrt(dx * dx + dy * dy) <= mRadiusTarget + reach;
}

int BaseTarget::getScoreWithTarget() const {
    const Boosts boosts = currentBoosts();
    switch (mTypeTarget) {
    case kTargetStoneBig:
    case kTargetStoneSmall:
        return kKinds[mTypeTarget].value * (boosts.rockBook ? 3 : 1);
    case kTargetDiamond:
        return boosts.diamondPolish ? 900 : 600;
    case kTargetMouseDiamond:
        return boosts.diamondPolish ? 902 : 602;
    case kTargetTreasureBag:
        return treasureBagScore(boosts.luckyClover);
    default: {
        const KindTraits* traits = traitsOf(mTypeTarget);
        return traits ? traits->value : 0;
    }
    }
}

float BaseTarget::getSpeedMoveHookBack() const {
    const Boosts boosts = currentBoosts();
    const KindTraits* traits = traitsOf(mTypeTarget);
    float speed = traits ? traits->reelSpeed : 0.0f;
    if (mTypeTarget == kTargetTreasureBag) {
        speed = static_cast<float>(eng::Random::next() % 7 + 2);
    }
    if (boosts.strengthDrink) {
        speed += 2.0f;
    }
    if (boosts.fullStrength) {
        speed = 14.0f;
    }
    return speed;
}

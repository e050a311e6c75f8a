/*
 * Rates launches by money per second. chooseLaunch replays the coming swing frame by frame and
 * asks castAt what a launch at each angle would hit first; castAt follows the rope as a straight
 * ray and prices the nearest target through catchValue, which subtracts what a barrel's chain of
 * blasts destroys. The rules given at construction are the only state, so calls may come in any
 * order.
 */
#include "autoplay/FieldPlanner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
// A grazing touch may miss once the claw's test points step past it; aim for overlap.
constexpr float kSquareStill = 0.6f;
constexpr float kSquareWalking = 0.35f;

// What the autoplayer reckons a treasure bag's stick of dynamite and strength drink worth.
constexpr float kWorthDynamiteFromBag = 200;
constexpr float kWorthStrengthFromBag = 250;

// Folds a growing phase into a walk there and back: it rises from 0 to 1, falls from 1 to 2, then
// repeats. So 1.4 gives 0.6 and 2.3 gives 0.3.
float triangle(float phase) {
    const float wrapped = phase - 2.0f * std::floor(phase / 2.0f);
    return wrapped <= 1.0f ? wrapped : 2.0f - wrapped;
}

} // namespace

float FieldPlanner::valueOf(typeTarget kind) const {
    if (kind == kTargetTreasureBag) {
        const TreasureBagDraw& bag = kTreasureBag;
        // With the clover, a round figure a little under the draw's mean.
        const float money = mRules.luckyClover ? 500.0f : static_cast<float>(bag.meanOfMoneyDraw());
        const float extra = mRules.dynamite <= 3 ? kWorthDynamiteFromBag : kWorthStrengthFromBag;
        // An average over the bag's sides: moneySides of them pay money, one pays the extra and
        // one the drink. With up to three sticks held the last two add 200 + 250, with more 250 +
        // 250.
        return (static_cast<float>(bag.moneySides) * money + extra + kWorthStrengthFromBag) /
               static_cast<float>(bag.sides);
    }
    return static_cast<float>(targetKind(kind).valueWith(mRules));
}

float FieldPlanner::reelSpeedOf(typeTarget kind) const {
    return boostedReelSpeed(targetKind(kind).reelSpeed, mRules);
}

eng::Vec2 FieldPlanner::predictedCentre(const FieldTarget& target, float seconds) const {
    if (!target.walking || target.walkSeconds <= 0) {
        return target.centre;
    }
    const float step = seconds / target.walkSeconds;
    // The way back is the falling half of the triangle: a mouse at 0.3 heading for walkStart
    // begins at 1.7, which folds to 0.3 and then sinks.
    const float phase =
        target.walkingOut ? target.walkPhase + step : 2.0f - target.walkPhase + step;
    const float f = triangle(phase);
    return target.walkStart + (target.walkEnd - target.walkStart) * f;
}

Shot FieldPlanner::castAt(float angle, const std::vector<FieldTarget>& field,
                          float leadSeconds) const {
    const float radians = angle * kDegreesToRadians;
    const eng::Vec2 along(-std::sin(radians), -std::cos(radians));
    const eng::Vec2 across(std::cos(radians), -std::sin(radians));
    const eng::Vec2 top = mRules.ropeTop;
    const float restLength = mRules.restScale * mRules.ropeUnit;
    const float outSpeed = mRules.speedOut * mRules.ropeUnit;

    // The rope's end leaves the field (bottom or sides) at this length.
    float maxLength = std::numeric_limits<float>::max();
    // Only edges the rope heads for are measured, so a vertical rope never divides by zero. A
    // target first touched at or beyond maxLength is dropped below.
    if (along.y < 0) {
        maxLength = std::min(maxLength, top.y / -along.y);
    }
    if (along.x < 0) {
        maxLength = std::min(maxLength, top.x / -along.x);
    } else if (along.x > 0) {
        maxLength = std::min(maxLength, (960.0f - top.x) / along.x);
    }

    Shot best;
    float bestLength = maxLength;
    int stillTarget = -1;
    float stillLength = maxLength;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const FieldTarget& target = field[i];
        eng::Vec2 centre = predictedCentre(target, leadSeconds);
        if (target.walking) {
            // Once more, at about the moment the claw gets there.
            const eng::Vec2 rel = centre - top;
            const float reach = rel.x * along.x + rel.y * along.y - restLength;
            // The flight time depends on where the target is, so the first forecast supplies a
            // distance and this one uses it: 300 points at 600 a second add half a second.
            centre = predictedCentre(target, leadSeconds + std::max(0.0f, reach) / outSpeed);
        }
        const eng::Vec2 rel = centre - top;
        const float a = rel.x * along.x + rel.y * along.y;
        const float p = std::abs(rel.x * across.x + rel.y * across.y);
        const float gap = std::max(0.0f, p - mRules.clawHalfWidth);
        // A box is caught by its corners too, which reach past its half width.
        const float r =
            target.radius * (targetKind(target.kind).shape == HitShape::Box ? 1.42f : 1.0f) + 1.0f;
        if (a <= 0 || gap >= r) {
            continue;
        }
        // Pythagoras gives the point where the claw enters the target's circle: with a = 300, gap
        // = 24 and r = 40 the half chord is 32, and a clawReach of 20 leaves 248. A target nearer
        // than the resting rope counts as touched at once.
        const float length =
            std::max(restLength, a - std::sqrt(r * r - gap * gap) - mRules.clawReach);
        if (!target.walking && length < stillLength) {
            stillLength = length;
            stillTarget = static_cast<int>(i);
        }
        if (length >= bestLength) {
            continue;
        }
        bestLength = length;
        best.target = static_cast<int>(i);
        const float square = target.walking ? kSquareWalking : kSquareStill;
        // Measured against the plain radius, not the widened r: at a radius of 30 a still target
        // is certain up to a gap of 18, a walking one up to 10.5.
        best.certain = gap <= target.radius * square;
    }
    if (best.target < 0) {
        return best;
    }
    const FieldTarget& caught = field[static_cast<std::size_t>(best.target)];
    // In rope scale, as both speeds are: 370 points at a ropeUnit of 40 are 9.25 units, half a
    // second at 18.5.
    const float scaleTravel = (bestLength - restLength) / mRules.ropeUnit;
    best.outSeconds = scaleTravel / mRules.speedOut + 1.0f / 60.0f;
    best.backSeconds = scaleTravel / reelSpeedOf(caught.kind);
    best.value = catchValue(best.target, field);
    if (caught.walking && stillTarget >= 0) {
        best.valueIfMissed = catchValue(stillTarget, field);
    }
    return best;
}

// A barrel's result can be negative; chooseLaunch then refuses that barrel, and also a mouse with
// that barrel as the first still target in the claw's way.
float FieldPlanner::catchValue(int target, const std::vector<FieldTarget>& field) const {
    const typeTarget kind = field[static_cast<std::size_t>(target)].kind;
    return targetKind(kind).blasts() ? valueOf(kind) - blastLoss(target, field) : valueOf(kind);
}

LaunchChoice FieldPlanner::chooseLaunch(float angle, bool increasing,
                                        const std::vector<FieldTarget>& field, int horizonFrames,
                                        float frameSeconds, float secondsLeft) const {
    assert(frameSeconds > 0 && horizonFrames >= 0 && "plan over a whole number of real frames");
    LaunchChoice choice;
    // Angle and lead time advance together, so rope and mice are forecast for the same moment. A
    // horizon of 0 still tries a launch now.
    for (int k = 0; k <= horizonFrames; ++k) {
        const float wait = static_cast<float>(k) * frameSeconds;
        const Shot shot = castAt(angle, field, wait);
        // A walking target is only worth the try when missing it costs nothing.
        if (shot.target >= 0 && shot.certain && shot.value > 0 && shot.valueIfMissed >= 0 &&
            wait + shot.totalSeconds() <= secondsLeft) {
            // Waiting counts as time spent: 400 after 0.5 s of waiting and 3.5 s of catching is a
            // rate of 100. On a tie the earlier frame stays.
            const float rate = shot.value / (wait + shot.totalSeconds());
            if (rate > choice.rate) {
                choice = {k, shot, rate};
            }
        }
        // The swing as the play scene turns it: the turn comes once the angle is beyond.
        if (increasing && angle > mRules.swingTurn) {
            increasing = false;
        } else if (!increasing && angle < -mRules.swingTurn) {
            increasing = true;
        }
        angle += (increasing ? 1.0f : -1.0f) * frameSeconds * mRules.swingSpeed;
    }
    return choice;
}

// Works through a list of barrels still to go off, using the centres as listed, without
// forecasting walkers. The first barrel is marked gone at the start, so it never counts as a loss.
float FieldPlanner::blastLoss(int barrel, const std::vector<FieldTarget>& field) const {
    assert(barrel >= 0 && static_cast<std::size_t>(barrel) < field.size() &&
           "blastLoss takes the index of a barrel in the field list");
    std::vector<bool> gone(field.size(), false);
    std::vector<std::size_t> blasts = {static_cast<std::size_t>(barrel)};
    gone[static_cast<std::size_t>(barrel)] = true;
    float loss = 0;
    while (!blasts.empty()) {
        const FieldTarget& blast = field[blasts.back()];
        const eng::Vec2 at = blast.centre;
        const float reach = targetKind(blast.kind).blastReach;
        blasts.pop_back();
        for (std::size_t i = 0; i < field.size(); ++i) {
            if (gone[i] || field[i].centre.distance(at) > field[i].radius + reach) {
                continue;
            }
            // Marked on first contact, so a target in reach of two barrels is counted once and
            // barrels in reach of each other cannot keep the loop going.
            gone[i] = true;
            if (targetKind(field[i].kind).blasts()) {
                blasts.push_back(i);
            } else {
                loss += valueOf(field[i].kind);
            }
        }
    }
    return loss;
}

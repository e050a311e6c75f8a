// FieldPlanner: the autoplayer's judgement of the play field. Given what lies on the field
// (kinds, centres, sizes, how the mice walk) and the rope's swing, it works out what a
// launch at a given angle would catch, how long the catch takes to come up, what it is
// worth, and which moment of the coming swing pays the most money per second. Each kind's
// worth, reel speed, shape and blast come from its line of TargetKinds, as the game's do. Pure
// geometry and arithmetic: it sees no scene and sends no input. Used by Autoplayer.
//
// Angles are the rope's rotation in degrees (positive swings the claw to the left, as the
// rope turns clockwise); points are design points in world space; times are seconds.
#pragma once

#include "engine/Geometry.h"
#include "gameplay/Boosts.h"
#include "targets/TargetKinds.h"

#include <cassert>
#include <vector>

// One live target as the player sees it.
struct FieldTarget {
    int index = -1; // in the level's list of targets
    typeTarget kind = kTargetGoldBig;
    eng::Vec2 centre;
    float radius = 0;
    // A mouse walks to and fro between these two points; a still target has none.
    bool walking = false;
    eng::Vec2 walkStart, walkEnd;
    float walkSeconds = 0;  // one way
    float walkPhase = 0;    // 0 at walkStart, 1 at walkEnd, now
    bool walkingOut = true; // heading for walkEnd
};

// The rope and claw as they are built, and (the Boosts part) the boosts that change a catch.
struct FieldRules : Boosts {
    eng::Vec2 ropeTop;
    float ropeUnit = 1;      // points of rope per unit of rope scale
    float restScale = 1.8f;  // the rope's scale while it swings
    float clawReach = 0;     // how far the claw's test points lie beyond the rope's end
    float clawHalfWidth = 0; // half the spread of the claw's test points across the rope
    float speedOut = 18.5f;  // rope scale per second
    float swingSpeed = 94;   // degrees per second
    float swingTurn = 78;    // the swing turns once beyond +-this
    int dynamite = 0;
};

// What one launch would do.
struct Shot {
    int target = -1;       // index into the field list, -1: the claw comes back empty
    bool certain = false;  // the first target on the way is hit squarely, not grazed
    float outSeconds = 0;  // until the claw closes
    float backSeconds = 0; // reeling in
    float value = 0;       // money the catch is expected to bring (may be < 0: a barrel's loss)
    // What the claw would catch instead if a walking target it aims at walks on: the value
    // of the first still target behind it (0 when there is none).
    float valueIfMissed = 0;
    float totalSeconds() const { return outSeconds + backSeconds + kCollectSeconds; }
    // The count-up of the money once the catch is at the top.
    static constexpr float kCollectSeconds = 0.85f;
};

// The moment of the coming swing to launch at, and what it pays.
struct LaunchChoice {
    int waitFrames = -1; // 0: launch now; -1: nothing worth launching at
    Shot shot;
    float rate = 0; // money per second, the wait included
};

class FieldPlanner {
public:
    // `rules.ropeUnit` must be > 0 (the rope's picture height).
    explicit FieldPlanner(FieldRules rules) : mRules(rules) {
        assert(mRules.ropeUnit > 0 && "measure the rope on its picture before planning");
    }

    // Expected money of a catch of `kind`, with this level's boosts.
    float valueOf(typeTarget kind) const;
    // Reel-in speed in rope scale per second; a treasure bag's is drawn, so its mean.
    float reelSpeedOf(typeTarget kind) const;
    // What a launch at `angle`, `leadSeconds` from now, would catch.
    Shot castAt(float angle, const std::vector<FieldTarget>& field, float leadSeconds) const;
    // The best moment within the next `horizonFrames` frames of the swing from `angle`
    // (`increasing`: the angle is growing), each frame `frameSeconds` long, not counting
    // catches that would not be at the top before `secondsLeft`.
    LaunchChoice chooseLaunch(float angle, bool increasing, const std::vector<FieldTarget>& field,
                              int horizonFrames, float frameSeconds, float secondsLeft) const;
    // The money lost (valuable targets destroyed) when the barrel `barrel` goes off,
    // following the chain of barrels it sets off.
    float blastLoss(int barrel, const std::vector<FieldTarget>& field) const;

private:
    // What catching field[target] brings: its kind's value, or for a barrel its chain's loss.
    float catchValue(int target, const std::vector<FieldTarget>& field) const;
    eng::Vec2 predictedCentre(const FieldTarget& target, float seconds) const;

    FieldRules mRules;
};

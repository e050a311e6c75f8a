// BaseTarget: everything the claw can catch. A sprite with a kind, a circular shape for the
// claw's hit test and for explosions, and the distance it hangs below the claw while it is
// reeled in. Answers what a catch is worth, how fast it comes up and what it sounds like,
// from its kind's line of the TargetKinds table and the play scene's boosts.
// Made by the concrete classes (TotalTarget, the mice, the barrel); kept by the level node
// and the play scene's lists.
#pragma once

#include "engine/Sprite.h"
#include "targets/TargetKinds.h"

class ClawPoints;

class BaseTarget : public eng::Sprite {
public:
    // What a treasure bag may hold besides money.
    static constexpr int kScoreStrengthDrink = -1;
    static constexpr int kScoreDynamite = -2;
    // Drawing priorities of a target lying in the field, on the claw, and while paused.
    static constexpr float kPriorityField = 10;
    static constexpr float kPriorityCaught = 12;

    const char* typeName() const override { return "BaseTarget"; }

    typeTarget getTypeTarget() const { return mTypeTarget; }
    float getRadiusTarget() const { return mRadiusTarget; }
    float getRadiusFollow() const { return mRadiusFollow; }
    // The centre, in the level node's coordinates.
    eng::Vec2 getCenterTarget() const { return getPosition(); }

    // `point` in world coordinates; a point exactly on the circle is inside.
    virtual bool isContainPoint(eng::Vec2 point) const;
    // Whether any of the claw's points lies inside the shape: the same answer as
    // isContainPoint on each point, found at once for a target out of the claw's reach.
    virtual bool isTouchedBy(const ClawPoints& claw) const;
    // Called once when the claw catches the target: raises it above the others and plays
    // its catch sound.
    virtual void handleEateTarget();
    // The target leaves play: actions stopped, hidden and parked at (-2000, -2000).
    virtual void handleDisactive();
    virtual void handlePauseTarget();
    virtual void handleUnpauseTarget();
    // Loads the look and sets both radii; called once by the concrete class's create.
    virtual void initEntity();

    // Whether the target lies within a blast at `point` (world coordinates) of `reach`.
    bool isCollideExlodeBomb(eng::Vec2 point, float reach) const;
    // The money the catch is worth (> 0), or kScoreStrengthDrink / kScoreDynamite, with the
    // level's `boosts` and `sticksHeld` sticks of dynamite already held (a bag holds a stick
    // only while at most 3 are). A treasure bag draws anew on every call: ask once per catch.
    int getScoreWithTarget(const Boosts& boosts, int sticksHeld) const;
    // Reel-in speed in rope-scale units per second with the level's `boosts`. A treasure bag
    // draws: ask once.
    float getSpeedMoveHookBack(const Boosts& boosts) const;

protected:
    // The centre in world coordinates.
    eng::Vec2 getWorldCentre() const;
    // Sets both radii from the kind's line of the table and the loaded frame's width (before
    // any facing is mirrored); call once the frame and the kind's scale are set.
    void measureShape();

    float mRadiusTarget = 0;
    float mRadiusFollow = 0;
    typeTarget mTypeTarget = kTargetGoldBig;
};

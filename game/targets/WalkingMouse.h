// WalkingMouse: what both mice share: the walk back and forth along a line between two
// points with a rest and a turn at each end, the four-frame walk cycle, and stopping when
// caught. MouseNormal and MouseDiamond differ only in their pictures and kind.
#pragma once

#include "engine/Action.h"
#include "targets/BaseTarget.h"

#include <span>

class WalkingMouse : public BaseTarget {
public:
    // Seconds per point of horizontal distance: about 111 points per second.
    static constexpr float kTimeMovePerPoint = 0.009f;
    // The rest at each end of the walk, in seconds.
    static constexpr float kTimeTurn = 0.15f;
    // Seconds each of the four walk-cycle frames shows.
    static constexpr float kTimeFrameWalk = 0.1f;
    static constexpr float kPriorityMouse = 9;

    // The facing, +1 (as drawn, walking right) or -1 (mirrored); the level sets it right
    // after create so the mouse faces the way it walks.
    void setIndexScale(int index);
    int getIndexScale() const { return mIndexScale; }
    eng::Vec2 getPosStart() const { return mPosStart; }
    eng::Vec2 getPosEnd() const { return mPosEnd; }
    // Seconds one leg of the walk takes.
    float getTimeMove() const { return mTimeMove; }

    // A new walk cycle, played once (0.4 s); the caller repeats it.
    eng::FiniteTimeAction* initAnimation() const;
    void initEntity() override;
    // The end of a leg: the mouse turns round.
    void callBackFinishedMove();
    void handleEateTarget() override;
    void handlePauseTarget() override;
    void handleUnpauseTarget() override;

protected:
    // `walkFrames` are the frames of the walk cycle, shown in order.
    explicit WalkingMouse(std::span<const char* const> walkFrames) : mWalkFrames(walkFrames) {}
    // Places the mouse at `start`, walking to `end` and back for ever once its level runs;
    // points in the level node's coordinates.
    void initWalk(typeTarget kind, eng::Vec2 start, eng::Vec2 end);

private:
    std::span<const char* const> mWalkFrames; // static names (asset::frame)
    eng::Vec2 mPosStart;
    eng::Vec2 mPosEnd;
    int mIndexScale = 1;
    float mTimeMove = 0;
};

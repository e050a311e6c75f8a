// LevelGame: builds one level's targets from its layout and knows every level's money goal.
// The play scene adds the node at its origin, so placements are in screen points, and takes
// over the list of targets in creation order (the saved game indexes that order).
#pragma once

#include "engine/Node.h"
#include "engine/RefVector.h"
#include "levels/LevelLayouts.h"
#include "targets/BaseTarget.h"

class LevelGame : public eng::Node {
public:
    static constexpr int kCountLevel = 45;

    // The node of `level` (1 to 45) with all its targets; any other level has none.
    static LevelGame* create(int level);
    // The money the player must hold when the level's time runs out; 0 outside 1 to 45.
    static int getGoalMoneyWithLevel(int level);

    // Test seam: while set (non-empty), every level is built from this layout instead of its
    // own. The caller keeps the placements alive.
    static void setLayoutForTesting(std::span<const Placement> layout);

    const char* typeName() const override { return "LevelGame"; }
    void initLevelGame(int level);
    // A copy holding its own reference to every target, in creation order.
    eng::RefVector<BaseTarget> getArrTarget() const { return mArrTarget; }

    void initTarget(typeTarget kind, eng::Vec2 position);
    // A barrel at `position`; none when its frame is not loaded.
    void initTntTarget(eng::Vec2 position);
    // A mouse walking from `start` to `end` and back; `facing` +1 when it sets off to the
    // right, -1 otherwise.
    void initMouseNormal(eng::Vec2 start, eng::Vec2 end, int facing);
    void initMouseDiamond(eng::Vec2 start, eng::Vec2 end, int facing);

private:
    void place(const Placement& placement);
    void addTarget(BaseTarget* target);

    eng::RefVector<BaseTarget> mArrTarget;
};

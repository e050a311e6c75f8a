// Hook: the claw at the rope's lower end, made of two mirrored halves and a row of 30 test
// points along its bottom edge that decide what it touches. The play scene places the
// claw's origin at the rope's end and gives it the rope's rotation each frame.
#pragma once

#include "engine/Node.h"
#include "engine/RefVector.h"
#include "engine/Sprite.h"
#include "gameplay/ClawPoints.h"

class Hook : public eng::Node {
public:
    static constexpr int kCountPointCollide = ClawPoints::kCountPoint;
    static constexpr float kPriorityLeft = 15;
    static constexpr float kPriorityRight = 8;

    static Hook* create();
    const char* typeName() const override { return "Hook"; }
    void initEntity();

    // Closes the claw on a catch (0.15 s) / opens it again (0.1 s).
    void setStateHookEate();
    void setStateHookNormal();
    bool isClosed() const { return mIsClosed; }
    // Drawing priorities for the pause dialog and back.
    void pauseHook();
    void resumeHook();
    // The test points in world coordinates where the claw is now; good until anything
    // moves.
    ClawPoints getWorldPoints() const;

    eng::Sprite* getSpriteHookLeft() const { return mSpriteHookLeft; }
    eng::Sprite* getSpriteHookRight() const { return mSpriteHookRight; }
    const eng::RefVector<eng::Node>& getPointsCollide() const { return mArrPointCollide; }

private:
    eng::Sprite* mSpriteHookLeft = nullptr;
    eng::Sprite* mSpriteHookRight = nullptr;
    eng::RefVector<eng::Node> mArrPointCollide;
    bool mIsClosed = false;
};

// TntTarget: the TNT barrel (kind 12, worth 1). Touching it with the claw sets it off: the
// blast destroys every target near it and sets off the barrels within reach, one after
// another (GameScene::handleBombExplode runs that chain). The barrel on the claw is shown
// wrecked and reeled in. Made by the level catalogue; the play scene then puts its blast
// sprite on the play layer and gives it the play scene's events (joinPlay), where the end of
// each blast is posted.
#pragma once

#include "engine/Action.h"
#include "engine/RefPtr.h"
#include "targets/BaseTarget.h"

class PlayEvents;

class TntTarget : public BaseTarget {
public:
    // How far a blast reaches beyond a target's own radius, in points.
    static constexpr float kReachExplode = targetKind(kTargetTnt).blastReach;
    // Seconds each of the twelve blast frames shows.
    static constexpr float kTimeFrameExplode = 0.03f;
    static constexpr float kScaleWrecked = 0.75f;

    // A lying barrel, or null when the frame asset::frame::kBarrel is not loaded. Its blast sprite
    // is made hidden, on no layer yet.
    static TntTarget* create();
    // The barrel takes part in play: its blast sprite joins `layer` (the play layer), and the
    // end of its blast is posted to `events`. Called once, before the barrel can explode.
    void joinPlay(eng::Node* layer, PlayEvents* events);
    const char* typeName() const override { return "TntTarget"; }

    void initEntity() override;
    // `point` in world coordinates: inside the barrel's unscaled frame rectangle around its
    // centre, edges included.
    bool isContainPoint(eng::Vec2 point) const override;
    bool isTouchedBy(const ClawPoints& claw) const override;

    // Turns the barrel into the wrecked one on the claw: it does not disappear when it
    // explodes. Also used by a resumed save with a barrel on the claw.
    void setFirtBombExplode();
    bool isFirtBombExplode() const { return mIsFirtBombExplode; }
    // Marks the barrel to explode in its turn of the chain.
    void enableBombExplode() { mIsBombExplode = true; }
    bool isBombExplode() const { return mIsBombExplode; }

    // A new blast animation, played once (0.36 s), for the blast sprite.
    eng::FiniteTimeAction* initAnimationExplode() const;
    // Plays the blast at the barrel's position, with its sound; when it ends the blast sprite
    // hides and PlayEvent::BarrelBlastOver goes on with the chain (finishedAnimateExplode).
    void explodeBomb();
    void finishedAnimateExplode();
    eng::Sprite* getSpriteExplode() const { return mSpriteExplode.get(); }

private:
    // The unscaled frame rectangle around the centre, in world coordinates.
    eng::Rect getWorldBox() const;

    bool mIsBombExplode = false;
    bool mIsFirtBombExplode = false;
    eng::RefPtr<eng::Sprite> mSpriteExplode;
    eng::RefPtr<PlayEvents> mEvents;
};

// PlayerMiner: the miner at the top of the play screen. He swings his arm to launch the
// claw, cranks the reel while it comes back, throws a stick of dynamite at the claw and
// flexes his muscles after a strength drink. He also moves two effect sprites across the
// play screen: the thrown stick with its explosion, and the strength-drink bottle.
//
// The play scene creates the miner, places it at GameScene::kPositionMiner and calls its
// actions. The stick's blast at the claw and the end of the drink are posted to the play
// scene's events (PlayEvents), which act on them in the play scene's frame step; once the
// play scene has let go of its events (the level ended, or the game was saved and left),
// a stick whose throw ends does not fly any more.
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Animate.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

class PlayEvents;

class PlayerMiner : public eng::Sprite {
public:
    // Where an idle effect sprite waits, out of sight and out of reach.
    static constexpr eng::Vec2 kPositionHidden = {-2000, -2000};
    // Where the strength-drink bottle flies before it shrinks away.
    static constexpr eng::Vec2 kPositionStrength = {323, 563};
    // Where the stick leaves the miner's hand, from the miner's position.
    static constexpr eng::Vec2 kOffsetThrowBomb = {-4, -10};

    struct Setup {
        eng::Node* layer = nullptr;   // the play layer the miner is going to stand in
        PlayEvents* events = nullptr; // where the blast and the drink's end are posted
        eng::Node* claw = nullptr;    // what a thrown stick flies at, in the layer
    };
    // A new miner showing the first digging frame (none when that frame is not loaded), with its
    // effect sprites already added to `setup.layer`.
    static PlayerMiner* create(const Setup& setup);
    const char* typeName() const override { return "PlayerMiner"; }

    // Builds the effect sprites, hidden, and the animations. Called once, by create().
    void initEntity(const Setup& setup);
    void initAnimationPlayer();

    // Each stops whatever the miner is doing first. The dig (0.3 s) and the throw (0.25 s)
    // end on their last frame; the pull repeats every 1.12 s until stopped.
    void actionDig();
    void actionPull();
    // Throws a stick at the claw: 0.25 s of throw, 0.25 s of flight to where the claw was
    // when the stick left, then PlayEvent::StickBlasted (the target on the claw is blown up
    // and the claw comes home empty); the explosion shows for 0.21 s.
    void actionThrowBomb();
    // Cancels a throw or a stick still under way: the stick vanishes, nothing is destroyed.
    void finishedActionThrowBomb();
    // The strength drink: the bottle appears at `point` (play-layer points) and 0.8 s later
    // the miner stands again and PlayEvent::StrengthShown ends the catch.
    void actionStrong(eng::Vec2 point);
    // Freeze and continue the miner and both effect sprites.
    void pauseActionMiner();
    void resumeActioMiner();
    // Stops everything at the level's end; the effect sprites stay where they are.
    void stopActionMiner();

    // Ends of actions, called by the action system.
    void finishAnimateThrowBomb();
    void handleExplodeBomb();
    void finishAnimateExplodeBomb();
    void finishAnimateStrong();

    eng::Sprite* getSpriteBomb() const { return mSpriteBomb.get(); }
    eng::Sprite* getSpriteStrength() const { return mSpriteStrength.get(); }

private:
    // Stops every action and timer of `node`.
    static void stopEverything(eng::Node* node);
    // The stick out of sight, at its flying size, after its blast.
    static void hideStick(eng::Sprite& stick);

    eng::RefPtr<eng::Animate> mActionDig;
    eng::RefPtr<eng::RepeatForever> mActionPull;
    eng::RefPtr<eng::Sequence> mActionThrowBomb;
    eng::RefPtr<eng::Sequence> mActionExplodeBomb;
    eng::RefPtr<eng::Animate> mActionStrong;
    eng::RefPtr<PlayEvents> mEvents;
    eng::RefPtr<eng::Node> mClaw;
    // Children of the play layer. A flight that calls back into the miner holds the miner.
    eng::RefPtr<eng::Sprite> mSpriteBomb;
    eng::RefPtr<eng::Sprite> mSpriteStrength;
};

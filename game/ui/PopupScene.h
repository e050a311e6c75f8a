// PopupScene: the four full-screen cut-scenes between levels: the goal screen before every
// level, the next-level screen after a passed level, game over and the win screen. The
// goal screen is the only way into the play scene. Built by the play scene at a level's end,
// by the menu and the shop.
#pragma once

#include "engine/Label.h"
#include "engine/Layer.h"
#include "gameplay/Boosts.h"

#include <cstdint>

enum typePopupScene : std::int32_t {
    kPopupGoalMoney = 0,
    kPopupNextLevel = 1,
    kPopupGameOver = 2,
    kPopupWinGame = 3,
};

class PopupScene : public eng::Layer {
public:
    // A new scene holding the cut-scene of `kind`; stops every sound and plays the jingle.
    static eng::Scene* scene(typePopupScene kind);
    // The goal screen after the shop, carrying the boosts bought there to the coming level.
    static eng::Scene* sceneFromShop(const Boosts& bought);
    static PopupScene* create(typePopupScene kind);

    const char* typeName() const override { return "PopupScene"; }
    typePopupScene getKind() const { return mKind; }

    void initScene();
    void initContainerPopup();
    void initPopupGoalMoney();
    void initPopupNextLevel();
    void initPopupGameOver();
    void initPopupWinGame();
    // After the entrance and its hold: the goal screen starts the level, the win screen
    // returns to the start; the other two wait for their button.
    void finishedActionContainer();
    void callbackMenuScene();
    void callbackShopScene();

private:
    // The win screen's celebration, within its 2.5 s: gold and diamonds falling past the
    // banner, the score counting up, "New best" when it beats the stored high score.
    void addShowerOfTreasure();
    void countScoreUp(eng::Label* label, int score);

    eng::Node* mContainer = nullptr;
    typePopupScene mKind = kPopupGoalMoney;
    bool mIsFromShop = false;
    Boosts mBoughtInShop;
};

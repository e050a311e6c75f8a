// PopupGame: the modal dialog a screen lays over itself. One class serves the seven kinds: the
// main menu's exit question, load-or-new-game question and setting dialog, the play scene's
// pause menu, the three instruction pages, the shop's exit question and the message that the
// pause menu's Save Game could not save (its Ok turns it back into the pause menu). A dialog dims
// the screen, grows its body in, takes every touch its own buttons do not take, and goes away by
// shrinking its body and removing itself.
//
// Added by the play scene (pause), the main menu (exit, load, setting) and the shop (exit)
// as a child of their layer, right after create(); the screens find an open dialog by
// kTagPopupGame and route their Back key to hidePopupGame() once isFinishedShow() is true.
//
// Lifetime: the dialog's buttons (priority -2000) and its blocker (-1990) take touches only
// while it is in the running scene; removing it takes the dim layer, the body and the
// promotion picture off the screen at once. The promotion picture stays with the download.
#pragma once

#include "engine/EventListener.h"
#include "engine/Label.h"
#include "engine/ListenerRegistration.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scale9Sprite.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <system_error>

class MButton;

enum typePopupGame : std::int32_t {
    kPopupExitGame = 0,
    kPopupLoadResumeGame = 1,
    kPopupPauseGame = 2,
    kPopupInstructionGame = 3,
    kPopupSettingGame = 4,
    kPopupExitShopGame = 5,
    kPopupSaveFailedGame = 6,
};

class PopupGame : public eng::Node {
public:
    // Tag and local z order of an open dialog in its screen's layer.
    static constexpr int kTagPopupGame = 1011;
    static constexpr int kZOrderPopupGame = 1000;
    // The dialog's buttons; its blocker sits 10 after them, ahead of every screen's own
    // buttons (-1000).
    static constexpr std::int32_t kPriorityButtons = -2000;
    // The grow-in, then the pause before the dialog takes input: 0.55 s in all.
    static constexpr float kDurationShow = 0.5f;
    static constexpr float kDelayShow = 0.05f;
    static constexpr float kDurationHide = 0.2f;

    // A new dialog of `kind`, handed to automatic release; add it to a layer at once. Only a
    // failed Save Game turns a pause dialog into kPopupSaveFailedGame: that kind makes a
    // pause dialog here.
    static PopupGame* create(typePopupGame kind);
    // The dialog open in one of `scene`'s layers (the first, in drawing order), or null.
    static const PopupGame* openIn(const eng::Scene& scene);

    PopupGame() = default;
    const char* typeName() const override { return "PopupGame"; }

    // What the dialog shows now: the kind it was made as, kPopupInstructionGame once the
    // pause or setting dialog has turned into the instruction pages, or kPopupSaveFailedGame
    // while the pause dialog tells that Save Game failed.
    typePopupGame getKind() const { return mKind; }
    // True once the grow-in has finished and no closing or scene change has begun.
    bool isFinishedShow() const { return mIsFinishedShow; }
    // Shrinks the dialog away and removes it (resuming play when over the play scene).
    // Does nothing unless isFinishedShow().
    void hidePopupGame();

    void onEnter() override;
    void onExit() override;

    // Read access for the automation reports and the tests.
    eng::Node* getContainer() const { return mContainer; }
    eng::Sprite* getImageGame() const { return mImageGame; }
    MButton* getButtonSound() const { return mButtonSound; }
    eng::Label* getLabelSound() const { return mLabelSound; }
    eng::Node* getInstruction(int page) const;

protected:
    ~PopupGame() override;

private:
    void initLayerColor();
    void initExitGame();
    void initExitShopGame();
    void initLoadResumeGame();
    void initPauseGame();
    void initInstructionGame();
    void initSettingGame();
    // The pause menu's body and buttons, below the promotion picture when there is one.
    void initPauseBody();
    // Makes the dialog show `kind` in a new body (growing in), in place of the current one.
    void turnInto(typePopupGame kind);
    // The pause dialog turned into the message that the game could not be saved, and why.
    void initSaveFailedGame(const std::error_code& error);

    // A new body at (480, 320), growing in from scale 0.1; isFinishedShow() 0.55 s later.
    void initContainer();
    // The nine-slice background of the body, stretched to `preferred` and then scaled; its
    // frame is drawn the same thickness on screen in every dialog, whatever the scale.
    eng::Scale9Sprite* addBackground(eng::Size preferred, float scaleX, float scaleY);
    void initExitQuestion(const char* question, void (PopupGame::*onYes)());
    // The saved game's level and money as one line on a plaque, centred at (0, centreY).
    void addSavedGameCard(int level, int money, float centreY);
    void addPauseButtons(float topY, bool withInstruction);
    void finishedShowPopup();
    void removePopup();
    void nextInstruction();

    void callbackNewLoadGame();
    void callbackResumeLoadGame();
    void callbackBackToMenu();
    void callbackMenuSceneFromShop();
    void callbackRateGame();
    void callbackExitGame();
    void callbackTopScoreGame();
    void callbackMoreGame();
    void callbacSoundGame();
    void callbackSoundPopupPause();

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    // The dispatcher holds it too; ours keeps it valid to remove.
    eng::ListenerRegistration mListener{this};
    eng::Node* mContainer = nullptr;
    eng::Node* mInstruction1 = nullptr;
    eng::Node* mInstruction2 = nullptr;
    eng::Node* mInstruction3 = nullptr;
    // Kept by the promotion download; shown on the dialog itself, outside the body.
    eng::Sprite* mImageGame = nullptr;
    MButton* mButtonSound = nullptr;
    eng::Label* mLabelSound = nullptr;
    std::int32_t mPriority = kPriorityButtons;
    bool mIsFinishedShow = false;
    float mDelayShow = kDelayShow;
    float mDurationShow = kDurationShow;
    typePopupGame mKind = kPopupExitGame;
};

/*
 * Builds the main menu from a table of buttons and runs it while its scene is on. create() lays
 * out the picture and buttons, then adds the saved notice or skips the advertisements according to
 * how the player arrived. The frame update and the key listener start in onEnter. Dialogs are
 * added as children of the menu and found again by tag, which decides both what Back does and
 * whether the menu counts as showing alone.
 */
#include "ui/MenuScene.h"

#include "app/AssetNames.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Label.h"
#include "engine/MessageBridge.h"
#include "engine/Sprite.h"
#include "gameplay/GameScene.h"
#include "platform/DownloadLinkImageGame.h"
#include "platform/MAdGame.h"
#include "ui/Controls.h"
#include "ui/HelpScreen.h"
#include "ui/HostPanel.h"
#include "ui/MButton.h"
#include "ui/PopupGame.h"
#include "ui/PopupScene.h"

#include <utility>

namespace {

// The app's step for the menu on its own (setAloneStep), which the menu runs without knowing
// what it does.
MenuScene::AloneStep& aloneStep() {
    // Made on first use and returned by reference, so setAloneStep writes the same object that
    // update() reads. It starts empty, which update() tests before calling it.
    static MenuScene::AloneStep step;
    return step;
}

// A HostPanel's blocker at -3000 is served before these buttons, so a panel over the menu takes
// their touches.
constexpr int kButtonPriority = -1000;
constexpr int kKeyPriority = -20;
// None of the addChild calls here sets this tag, so both lookups by it depend on the dialog
// carrying it already.
constexpr int kTagOpenDialog = 1011;
constexpr float kSavedNoticeFadeSeconds = 0.5f;
constexpr eng::Vec2 kSavedNoticePosition = {720, 232}; // under the start button
constexpr eng::Color3B kSavedNoticeRim = {41, 50, 33};

// A button of the menu: its look (the priority and the callback filled in when the menu is
// built), its place and what it does.
struct MenuButton {
    MButtonDef look;
    eng::Vec2 position;
    void (MenuScene::*callback)();
};

// The two numbers are the resting and the pressed scale. The start button has one frame for both
// faces, so only its growth from 0.8 to 0.84 shows a press.
const MenuButton kButtons[] = {
    {{asset::frame::kStartButton, asset::frame::kStartButton, 0.8f, 0.84f},
     {735, 310},
     &MenuScene::callbackStartGame},
    {{asset::frame::kOptionButton, asset::frame::kOptionButtonPressed, 0.86f, 0.9f},
     {908, 588},
     &MenuScene::callbackSettingGame},
    {{asset::frame::kRateButton, asset::frame::kRateButtonPressed, 0.86f, 0.9f},
     {50, 590},
     &MenuScene::callbackRateGame},
};

} // namespace

eng::Scene* MenuScene::scene(Arrival arrival) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(create(arrival));
    return scene;
}

MenuScene* MenuScene::create(Arrival arrival) {
    MenuScene* layer = eng::makeAutoreleased<MenuScene>();
    layer->initScene();
    if (arrival == Arrival::GameSaved) {
        layer->showSavedNotice();
    }
    // Taken while the menu is built, before it is added to a scene.
    layer->mShownFrame = eng::Director::getInstance().getTotalFrames();
    if (arrival == Arrival::FromDemo) {
        return layer;
    }
    DownloadLinkImageGame::getInstance();
    MAdGame::getInstance()->showAdFullScreen();
    layer->scheduleOnce([layer](float dt) { layer->loadShowAdBanner(dt); }, 0.25f,
                        "loadShowAdBanner");
    return layer;
}

void MenuScene::initScene() {
    GameScene::isPlayGame = false;
    eng::Sprite* background = eng::Sprite::create(asset::picture::kMenuBackground);
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background, 0);
    for (const MenuButton& entry : kButtons) {
        // Copied because the table is constant and shared by every menu built; the callback below
        // is bound to this one.
        MButtonDef def = entry.look;
        def.priority = kButtonPriority;
        def.callback = [this, callback = entry.callback](eng::Ref*) {
            (this->*callback)();
        };
        MButton* button = MButton::create(def);
        button->setAnchorPoint({0.5f, 0.5f});
        button->setPosition(entry.position);
        addChild(button, 1);
        // Recognised by its callback rather than its place in the table, so the entries can be
        // reordered.
        if (entry.callback == &MenuScene::callbackStartGame) {
            mButtonStart = button;
        }
    }
}

void MenuScene::showSavedNotice() {
    eng::Label* notice = eng::Label::createWithTTF("Game saved", asset::font::kUi, 30);
    notice->setOutline(2, kSavedNoticeRim);
    notice->setPosition(kSavedNoticePosition);
    addChild(notice, 2);
    // Full strength for 2.5 - 0.5 = 2 seconds, then half a second of fading. The label is hidden
    // at the end but stays a child of the menu.
    notice->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kSavedNoticeSeconds - kSavedNoticeFadeSeconds),
         eng::FadeTo::create(kSavedNoticeFadeSeconds, 0),
         eng::CallFunc::create([notice] { notice->setVisible(false); })}));
}

void MenuScene::onEnter() {
    eng::Layer::onEnter();
    scheduleUpdate();
    mKeyListener = eng::EventListenerKeyboard::create();
    mKeyListener->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) {
        onKeyReleased(k, e);
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        mKeyListener.get(), kKeyPriority, this);
}

void MenuScene::onExit() {
    // The listener's callback holds a plain pointer to this menu, so it must not outlast the
    // menu's time on screen. mKeyListener keeps the listener at hand for this removal.
    eng::Director::getInstance().getEventDispatcher().removeEventListener(mKeyListener.get());
    mKeyListener.reset();
    eng::Layer::onExit();
}

// Only the bare menu: not under a dialog, a host's panel or the controls list.
bool MenuScene::isShowingAlone() const {
    eng::Scene* scene = dynamic_cast<eng::Scene*>(getParent());
    // Dialogs hang on the menu itself, the panel and the controls list on its scene, so each is
    // looked up where it lives. A menu without a scene, or whose scene is not the running one, is
    // not alone.
    return scene && scene == eng::Director::getInstance().getRunningScene() &&
           !getChildByTag(kTagOpenDialog) && !HostPanel::find(scene) && !HelpScreen::find(scene);
}

void MenuScene::update(float) {
    if (isShowingAlone() && aloneStep()) {
        aloneStep()(*this);
    }
}

void MenuScene::setAloneStep(AloneStep step) {
    aloneStep() = std::move(step);
}

void MenuScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (!means(key, Control::Back)) {
        return;
    }
    // With a dialog open, Back goes to that dialog and never opens the exit dialog on top. While
    // the dialog is still appearing the key is dropped, so it has to be released again later.
    if (auto* dialog = dynamic_cast<PopupGame*>(getChildByTag(kTagOpenDialog))) {
        if (dialog->isFinishedShow()) {
            dialog->hidePopupGame();
        }
        return;
    }
    addChild(PopupGame::create(kPopupExitGame));
}

void MenuScene::loadShowAdBanner(float) {
    MAdGame::getInstance()->loadAdBannerNow();
}

void MenuScene::callbackStartGame() {
    // The reset comes before the saved game is looked for, so it happens on both paths. With a
    // saved game the menu stays under the offer; without one the goal screen replaces it.
    GameScene::resetNewGame();
    if (GameScene::offeredSavedGame().kind != GameScene::SavedGameKind::None) {
        addChild(PopupGame::create(kPopupLoadResumeGame));
        return;
    }
    eng::Director::getInstance().replaceScene(PopupScene::scene(kPopupGoalMoney), 0.5f);
}

void MenuScene::callbackSettingGame() {
    addChild(PopupGame::create(kPopupSettingGame));
}

void MenuScene::callbackRateGame() {
    eng::MessageBridge::send("rateGame", {});
}

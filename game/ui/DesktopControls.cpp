#include "ui/DesktopControls.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "gameplay/GameScene.h"
#include "ui/Controls.h"
#include "ui/FocusRing.h"
#include "ui/HelpScreen.h"
#include "ui/HostPanel.h"

namespace {

// Ahead of every screen's key listener (-20).
constexpr int kPriorityKeys = -30;

void onKeyReleased(eng::KeyCode key, eng::Event* event) {
    eng::Scene* scene = eng::Director::getInstance().getRunningScene();
    if (!scene) {
        return;
    }
    if (HelpScreen* help = HelpScreen::find(scene)) {
        // A key the game has no use for does nothing, here as everywhere.
        if (isControlKey(key)) {
            help->close();
        }
        event->stopPropagation();
        return;
    }
    if (means(key, Control::Help)) {
        if (GameScene* game = GameScene::running(); game && game->isRunning()) {
            game->pauseUnlessDialogOpen();
        }
        HelpScreen::show(scene);
        event->stopPropagation();
        return;
    }
    // A host's panel takes every key: Back closes it, the focus keys reach its buttons.
    if (HostPanel* panel = HostPanel::find(scene)) {
        if (means(key, Control::Back)) {
            panel->close();
        } else {
            FocusRing::handleKey(key);
        }
        event->stopPropagation();
        return;
    }
    if (FocusRing::handleKey(key)) {
        event->stopPropagation();
    }
}

} // namespace

void installDesktopControls() {
    eng::EventListenerKeyboard* listener = eng::EventListenerKeyboard::create();
    listener->onKeyReleased = onKeyReleased;
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        listener, kPriorityKeys);
}

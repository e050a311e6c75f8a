/*
 * Acts on the running game through GameScene's static state and the Director's scene changes.
 * Saving and boosting first ask runningPlay for the play layer and refuse without one, while
 * starting a level and resuming do not need it. The functions that return a string give an empty
 * one on success, and return a reason before anything has been changed.
 */
#include "app/TestHooks.h"

#include "engine/Director.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"
#include "shop/ShopScene.h"
#include "ui/MenuScene.h"
#include "ui/PopupScene.h"

#include <algorithm>

namespace {

// The play layer of the running scene, if play is the running screen.
GameScene* runningPlay() {
    GameScene* play = GameScene::getExistingInstance();
    // An instance may exist while another screen is showing, so the flag and the layer's running
    // state must both agree.
    return play && GameScene::isPlayGame && play->isRunning() ? play : nullptr;
}

struct Boost {
    const char* name;
    void (GameScene::*set)(bool);
};

constexpr Boost kBoosts[] = {
    {"strength_drink", &GameScene::setIsBuyIncreaseSpeed},
    {"lucky_clover", &GameScene::setIsLuckyClover},
    {"rock_book", &GameScene::setIsIncreaseRock},
    {"diamond_polish", &GameScene::setIsIncreaseValueDiamond},
    {"full_strength", &GameScene::setIsFullIncreaseSpeed},
};

} // namespace

void startLevel(int level) {
    // createScene takes no level, so the static has to be set before the scene is built.
    GameScene::mIndexLevelGame = level;
    GameScene::clearInstance();
    eng::Director::getInstance().replaceScene(GameScene::createScene(), 0.5f);
}

std::string saveAndLeave() {
    GameScene* play = runningPlay();
    if (!play) {
        return "'save' works in the play scene only";
    }
    // Saving comes before clearInstance, after which play is not touched again.
    play->saveGame();
    GameScene::clearInstance();
    eng::Director::getInstance().replaceScene(MenuScene::scene(), 0.5f);
    return {};
}

std::string resumeSavedGame() {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    const bool fromShop = settings.getIntegerForKey("IS_SAVE_SCENE_SHOP") == 1;
    const bool inLevel = settings.getIntegerForKey("IS_SAVE_GAME") == 1;
    if (!fromShop && !inLevel) {
        return "'resume': there is no saved game";
    }
    GameScene::loadValueStatic();
    // The shop flag wins when both flags are set.
    eng::Director::getInstance().replaceScene(
        fromShop ? ShopScene::scene() : PopupScene::scene(kPopupGoalMoney), 0.5f);
    return {};
}

std::string setBoost(const std::string& name) {
    GameScene* play = runningPlay();
    if (!play) {
        return "'boost' works in the play scene only";
    }
    auto boost = std::find_if(std::begin(kBoosts), std::end(kBoosts),
                              [&name](const Boost& b) { return name == b.name; });
    // Names must match exactly; the end entry has no setter to call.
    if (boost == std::end(kBoosts)) {
        return "unknown boost '" + name + "'";
    }
    (play->*boost->set)(true);
    return {};
}

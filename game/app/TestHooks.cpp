/*
 * Lets a script change the running game directly, without going through its menus. The functions
 * that can fail return a message for the user, or an empty string on success. Those that change
 * the screen hand the new scene to the Director with a half-second transition.
 */
#include "app/TestHooks.h"

#include "engine/Director.h"
#include "gameplay/GameScene.h"
#include "ui/MenuScene.h"

#include <algorithm>

namespace {

// The play layer of the running scene, if play is the running screen.
GameScene* runningPlay() {
    // An existing instance is not enough: play must also be flagged as on, and the layer must be
    // running.
    GameScene* play = GameScene::getExistingInstance();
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
    GameScene::mIndexLevelGame = level;
    GameScene::clearInstance();
    eng::Director::getInstance().replaceScene(GameScene::createScene(), 0.5f);
}

// Saves before the instance is cleared; when saving fails, play stays on screen and nothing is
// replaced.
std::string saveAndLeave() {
    GameScene* play = runningPlay();
    if (!play) {
        return "'save' works in the play scene only";
    }
    if (const eng::WriteResult saved = play->saveGame(); !saved) {
        return "'save': the game could not be saved (" + saved.error.message() + ")";
    }
    GameScene::clearInstance();
    eng::Director::getInstance().replaceScene(MenuScene::scene(MenuScene::Arrival::GameSaved),
                                              0.5f);
    return {};
}

std::string resumeSavedGame() {
    eng::Scene* resumed = GameScene::resumeOfferedSavedGame();
    if (!resumed) {
        return "'resume': there is no saved game";
    }
    eng::Director::getInstance().replaceScene(resumed, 0.5f);
    return {};
}

// Can only switch a boost on, through the setter its table row points to.
std::string setBoost(const std::string& name) {
    GameScene* play = runningPlay();
    if (!play) {
        return "'boost' works in the play scene only";
    }
    auto boost = std::find_if(std::begin(kBoosts), std::end(kBoosts),
                              [&name](const Boost& b) { return name == b.name; });
    if (boost == std::end(kBoosts)) {
        return "unknown boost '" + name + "'";
    }
    (play->*boost->set)(true);
    return {};
}

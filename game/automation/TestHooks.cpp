/*
 * Drives scene changes and boosts directly, without simulated input. Saving and setting a boost
 * first need a play layer that is on screen; the functions that can fail return the problem as
 * text, empty meaning success, and replace the scene only once their checks pass.
 */
#include "automation/TestHooks.h"

#include "engine/Director.h"
#include "gameplay/Boosts.h"
#include "gameplay/GameScene.h"
#include "ui/MenuScene.h"

#include <algorithm>

namespace {

// The play layer of the running scene, if play is the running screen.
GameScene* runningPlay() {
    GameScene* play = GameScene::running();
    return play && GameScene::isPlayGame && play->isRunning() ? play : nullptr;
}

} // namespace

void startLevel(int level) {
    GameScene::mIndexLevelGame = level;
    GameScene::clearInstance();
    eng::Director::getInstance().replaceScene(GameScene::createScene(), 0.5f);
}

std::string saveAndLeave() {
    GameScene* play = runningPlay();
    if (!play) {
        return "'save' works in the play scene only";
    }
    // A failed write returns before the instance is cleared, so play can go on; after
    // clearInstance, play is no longer used.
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

std::string setBoost(const std::string& name) {
    GameScene* play = runningPlay();
    if (!play) {
        return "'boost' works in the play scene only";
    }
    // The name must match exactly, including case.
    auto boost = std::find_if(std::begin(kBoostNames), std::end(kBoostNames),
                              [&name](const BoostName& b) { return name == b.name; });
    if (boost == std::end(kBoostNames)) {
        return "unknown boost '" + name + "'";
    }
    Boosts boosts = play->getBoosts();
    // The arrow binds before .*, so this sets the one flag the table entry points to; working on a
    // copy of the current boosts keeps those already on.
    boosts.*boost->field = true;
    play->setBoosts(boosts);
    return {};
}

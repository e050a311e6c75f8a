#include "gameplay/GameScene.h"

std::int32_t GameScene::mIndexLevelGame = 1;
std::int32_t GameScene::mScoreGame = 0;
std::int32_t GameScene::mCountBombGame = 0;
bool GameScene::isPlayGame = false;

void GameScene::resetNewGame() {
    mIndexLevelGame = 1;
    mScoreGame = 0;
    mCountBombGame = 0;
}

// The play scene's saved game: the between-levels save before the shop, the mid-level save
// of the pause dialog, which saved game the stored flags offer, and putting a mid-level save
// back over a freshly built level. The file is an XML property list; one that is missing,
// damaged or holds a level no resume can play is no saved game.
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"
#include "gameplay/Hook.h"
#include "gameplay/PlayerMiner.h"
#include "levels/LevelGame.h"
#include "platform/BestScores.h"
#include "shop/ShopScene.h"
#include "targets/BaseTarget.h"
#include "targets/TntTarget.h"
#include "ui/PopupScene.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTargetKeyPrefix = "key_item_miner";

int readInt(const eng::ValueMap& save, const std::string& key) {
    auto it = save.find(key);
    return it == save.end() ? 0 : it->second.asInt();
}

float readFloat(const eng::ValueMap& save, const std::string& key) {
    auto it = save.find(key);
    return it == save.end() ? 0.0f : it->second.asFloat();
}

void logWriteFailure(const std::string& what, const std::string& path,
                     const eng::WriteResult& result) {
    eng::logLine(what + ": cannot write " + path + ": " + result.error.message());
}

// Raises a saved game's flag and stores it. When it cannot be stored the flag goes back
// down in memory too: left up, the next level's start would resume the saved one over it.
eng::WriteResult raiseFlag(const char* key) {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    const int previous = settings.getIntegerForKey(key);
    settings.setIntegerForKey(key, 1);
    eng::WriteResult stored = settings.flush();
    if (!stored) {
        settings.setIntegerForKey(key, previous);
        logWriteFailure("the saved game's flag was not stored", settings.getFilePath(), stored);
    }
    return stored;
}

// Why the file at path holds no saved game of kind, or "" when it holds one.
std::string whyNotResumable(const std::string& path, const eng::ValueMap& save,
                            GameScene::SavedGameKind kind) {
    if (!eng::FileUtils::getInstance().isFileExist(path)) {
        return "it is missing or not a regular file";
    }
    if (save.find("KEY_LEVEL") == save.end()) {
        return "it cannot be read as a saved game";
    }
    const int last = kind == GameScene::SavedGameKind::BetweenLevels ? LevelGame::kCountLevel - 1
                                                                     : LevelGame::kCountLevel;
    const int level = GameScene::savedLevel(save);
    if (level < 1 || level > last) {
        return "its level " + std::to_string(level) + " is not one of 1 to " + std::to_string(last);
    }
    return {};
}

} // namespace

std::string GameScene::savedGamePath() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    return files.fullPathForFilename(files.getWritablePath() + "game_data.plist");
}

// A damaged file may hold any number: money stays where adding a catch cannot overflow, the
// sticks where the stock can show them.
int GameScene::savedMoney(const eng::ValueMap& save) {
    return std::clamp(readInt(save, "KEY_SCORE"), 0, kMaxMoney);
}

int GameScene::savedCountBomb(const eng::ValueMap& save) {
    return std::clamp(readInt(save, "KEY_COUNT_BOMB"), 0, 4);
}

int GameScene::savedLevel(const eng::ValueMap& save) {
    return readInt(save, "KEY_LEVEL");
}

std::optional<eng::ValueMap> GameScene::readSavedGame(SavedGameKind kind) {
    const std::string path = savedGamePath();
    // The reader opens regular files only, so a pipe in the file's place cannot block it.
    eng::ValueMap save = eng::readPlistFile(path);
    const std::string why = whyNotResumable(path, save, kind);
    if (why.empty()) {
        return save;
    }
    eng::logLine("the saved game " + path + " cannot be resumed: " + why);
    return std::nullopt;
}

GameScene::SavedGame GameScene::offeredSavedGame() {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    SavedGameKind kind = SavedGameKind::None;
    if (settings.getIntegerForKey("IS_SAVE_SCENE_SHOP") == 1) {
        kind = SavedGameKind::BetweenLevels;
    } else if (settings.getIntegerForKey("IS_SAVE_GAME") == 1) {
        kind = SavedGameKind::MidLevel;
    }
    if (kind == SavedGameKind::None) {
        return {};
    }
    if (std::optional<eng::ValueMap> save = readSavedGame(kind)) {
        return {kind, std::move(*save)};
    }
    settings.setIntegerForKey("IS_SAVE_SCENE_SHOP", 0);
    settings.setIntegerForKey("IS_SAVE_GAME", 0);
    settings.flush();
    return {};
}

void GameScene::loadValueStatic(const eng::ValueMap& save) {
    mIndexLevelGame = savedLevel(save);
    mScoreGame = savedMoney(save);
    mCountBombGame = savedCountBomb(save);
}

eng::Scene* GameScene::resumeOfferedSavedGame() {
    const SavedGame saved = offeredSavedGame();
    if (saved.kind == SavedGameKind::None) {
        return nullptr;
    }
    loadValueStatic(saved.values);
    return saved.kind == SavedGameKind::BetweenLevels ? ShopScene::scene()
                                                      : PopupScene::scene(kPopupGoalMoney);
}

// The flag goes up only once the file holds what it promises: a failed write keeps the old
// file (writes are atomic), and a flag pointing at it would resume the wrong game.
void GameScene::saveDataForShopScene() {
    const eng::ValueMap save = {
        {"KEY_SCORE", mScoreGame},
        {"KEY_LEVEL", mIndexLevelGame},
        {"KEY_COUNT_BOMB", mCountBombGame},
    };
    const eng::WriteResult written = eng::writePlistFile(savedGamePath(), save);
    if (!written) {
        logWriteFailure("the game between levels was not saved", savedGamePath(), written);
        return;
    }
    raiseFlag("IS_SAVE_SCENE_SHOP");
}

void GameScene::storeHighScore(int money) {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    if (money <= settings.getIntegerForKey("HIGHT_SCORE_GAME")) {
        return;
    }
    settings.setIntegerForKey("HIGHT_SCORE_GAME", money);
    if (const eng::WriteResult stored = settings.flush(); !stored) {
        logWriteFailure("the high score was not stored", settings.getFilePath(), stored);
    }
}

void GameScene::recordFinishedGame(int money, int level) {
    const eng::WriteResult written = BestScores::record({money, level, BestScores::today()});
    if (!written) {
        logWriteFailure("the best scores board was not written", BestScores::filePath(), written);
    }
}

// A bag's stick or drink is held from the moment the bag reaches the top, while the stick
// flies or the drink shows: the bag is saved as taken, or the resumed game would offer it
// again. A catch worth money is paid only when its label lands, so it goes back unpaid.
eng::WriteResult GameScene::saveGame() {
    eng::ValueMap save;
    const BaseTarget* taken = mIsCollectTarget && mValueCollected <= 0 ? mTargetEate : nullptr;
    for (std::size_t i = 0; i < mArrTargetAll.size(); ++i) {
        const BaseTarget* target = mArrTargetAll[i];
        save[kTargetKeyPrefix + std::to_string(i)] = target->isVisible() && target != taken ? 1 : 0;
    }
    save["KEY_SCORE"] = mScoreGame;
    save["KEY_LEVEL"] = mIndexLevelGame;
    save["KEY_TIME"] = mTimeGame;
    save["KEY_COUNT_BOMB"] = mCountBombGame;
    save["KEY_STRENGTH_BUY"] = mIsBuyIncreaseSpeed ? 1 : 0;
    save["KEY_STRENGTH_FULL"] = mIsFullIncreaseSpeed ? 1 : 0;
    save["KEY_LUCKY_CLOVER"] = mIsLuckyClover ? 1 : 0;
    save["KEY_BOOK_ROCK"] = mIsIncreaseRock ? 1 : 0;
    save["KEY_INCREASE_DIAMOND"] = mIsIncreaseValueDiamond ? 1 : 0;
    save["KEY_IS_ROTATE_ROPE"] = mIsRotateRope ? 1 : 0;
    if (!mIsRotateRope) {
        save["KEY_IS_MOVE_ROPE"] = mIsMoveRope ? 1 : 0;
        if (mIsMoveRope) {
            save["KEY_ROTATION_ROPE"] = mRotationRope;
            save["KEY_VALUE_SCALE_Y_ROPE"] = mRope->getScaleY();
            save["KEY_SIN_ROTATION_ROPE"] = mSinRotationRope;
            save["KEY_COS_ROTATION_ROPE"] = mCosRotationRope;
        }
        save["KEY_IS_MOVE_BACK_ROPE"] = mIsMoveBackRope ? 1 : 0;
        if (mIsMoveBackRope) {
            save["KEY_VELOCITY_MOVE_BACK_ROPE"] = mVelocityMoveBackRope;
            save["KEY_INDEX_TARGET_EATE"] =
                mTargetEate ? static_cast<int>(mArrTargetAll.getIndex(mTargetEate)) : -1;
        }
    }
    const eng::WriteResult written = eng::writePlistFile(savedGamePath(), save);
    if (!written) {
        logWriteFailure("the game was not saved", savedGamePath(), written);
        return written;
    }
    return raiseFlag("IS_SAVE_GAME");
}

void GameScene::loadGame(const eng::ValueMap& save) {
    for (std::size_t i = 0; i < mArrTargetLive.size(); ++i) {
        if (readInt(save, kTargetKeyPrefix + std::to_string(i)) == 0) {
            mArrTargetLive[i]->handleDisactive();
        }
    }
    mScoreGame = savedMoney(save);
    mIndexLevelGame = savedLevel(save);
    // A damaged file's time could end the level at once or never.
    mTimeGame = std::clamp(readInt(save, "KEY_TIME"), 0, kSecondsPerLevel);
    mLabelTime->setString(std::to_string(mTimeGame));
    // The top bar has four places; a damaged file's negative count holds no stick.
    mCountBombGame = savedCountBomb(save);
    setIsBuyIncreaseSpeed(readInt(save, "KEY_STRENGTH_BUY") == 1);
    setIsFullIncreaseSpeed(readInt(save, "KEY_STRENGTH_FULL") == 1);
    setIsLuckyClover(readInt(save, "KEY_LUCKY_CLOVER") == 1);
    setIsIncreaseRock(readInt(save, "KEY_BOOK_ROCK") == 1);
    setIsIncreaseValueDiamond(readInt(save, "KEY_INCREASE_DIAMOND") == 1);
    if (readInt(save, "KEY_IS_ROTATE_ROPE") == 1) {
        mIsRotateRope = true;
    } else {
        mIsRotateRope = false;
        mIsMoveRope = readInt(save, "KEY_IS_MOVE_ROPE") == 1;
        if (mIsMoveRope) {
            restoreClawOut(save);
        }
    }
    // Taken targets leave the live list; the full list keeps them for the indexes.
    std::vector<BaseTarget*> gone;
    for (BaseTarget* target : mArrTargetLive) {
        if (!target->isVisible()) {
            gone.push_back(target);
        }
    }
    for (BaseTarget* target : gone) {
        mArrTargetLive.eraseObject(target);
    }
}

void GameScene::restoreClawOut(const eng::ValueMap& save) {
    mRotationRope = readFloat(save, "KEY_ROTATION_ROPE");
    mRope->setScaleY(readFloat(save, "KEY_VALUE_SCALE_Y_ROPE"));
    mRope->setRotation(mRotationRope);
    placeHookAtRest(mRotationRope);
    mSinRotationRope = readFloat(save, "KEY_SIN_ROTATION_ROPE");
    mCosRotationRope = readFloat(save, "KEY_COS_ROTATION_ROPE");
    if (readInt(save, "KEY_IS_MOVE_BACK_ROPE") != 1) {
        mIsMoveBackRope = false;
        if (mPlayerMiner) {
            mPlayerMiner->actionDig();
        }
        eng::AudioEngine::getInstance().playEffect("sound/dig.wav", false, 1.0f, 0.0f, 1.0f);
        return;
    }
    mIdSoundPull =
        eng::AudioEngine::getInstance().playEffect("sound/pull-org.wav", true, 1.0f, 0.0f, 1.0f);
    if (mPlayerMiner) {
        mPlayerMiner->actionPull();
    }
    mIsMoveBackRope = true;
    mVelocityMoveBackRope = readFloat(save, "KEY_VELOCITY_MOVE_BACK_ROPE");
    // A damaged file may name no target, or one that had already left play: the claw then
    // comes back open and empty, as after a miss, rather than shut on nothing all level.
    const int caught = readInt(save, "KEY_INDEX_TARGET_EATE");
    if (caught < 0 || static_cast<std::size_t>(caught) >= mArrTargetLive.size() ||
        !mArrTargetLive[static_cast<std::size_t>(caught)]->isVisible()) {
        return;
    }
    mHook->setStateHookEate();
    mTargetEate = mArrTargetLive[static_cast<std::size_t>(caught)];
    mTargetEate->handleEateTarget();
    if (auto* barrel = dynamic_cast<TntTarget*>(mTargetEate)) {
        barrel->setFirtBombExplode();
        // Its blast took it off the live list when it was caught; left there, it would stay
        // on it hidden once collected.
        mArrTargetLive.eraseObject(barrel);
    }
    mIsCanThrowBomb = true;
}

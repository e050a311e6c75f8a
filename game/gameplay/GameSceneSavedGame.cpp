// The play scene's saved game: the between-levels save before the shop, the mid-level save
// of the pause dialog, which saved game the stored flags offer, and putting a mid-level save
// back over a freshly built level. The file is an XML property list; one that is missing,
// damaged or holds a level no resume can play is no saved game.
#include "app/AssetNames.h"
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
#include "platform/StoredKeys.h"
#include "shop/ShopScene.h"
#include "targets/BaseTarget.h"
#include "targets/TntTarget.h"
#include "ui/PopupScene.h"

#include <cmath>

namespace {

void logWriteFailure(const std::string& what, const std::string& path,
                     const eng::WriteResult& result) {
    eng::logLine(what + ": cannot write " + path + ": " + result.error.message());
}

// Raises a saved game's flag and stores it. When it cannot be stored the flag goes back
// down in memory too: left up, the next level's start would resume the saved one over it.
eng::WriteResult raiseFlag(const stored::Key& key) {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    const int previous = stored::readSetting(key);
    stored::writeSetting(key, 1);
    eng::WriteResult written = settings.flush();
    if (!written) {
        stored::writeSetting(key, previous);
        logWriteFailure("the saved game's flag was not stored", settings.getFilePath(), written);
    }
    return written;
}

// Why the file at path holds no saved game of kind, or "" when it holds one.
std::string whyNotResumable(const std::string& path, const eng::ValueMap& save,
                            GameScene::SavedGameKind kind) {
    if (!eng::FileUtils::getInstance().isFileExist(path)) {
        return "it is missing or not a regular file";
    }
    if (save.find(stored::kLevel.name) == save.end()) {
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
// sticks where the stock can show them (the keys' ranges).
int GameScene::savedMoney(const eng::ValueMap& save) {
    return stored::readInteger(save, stored::kMoney);
}

int GameScene::savedCountBomb(const eng::ValueMap& save) {
    return stored::readInteger(save, stored::kSticks);
}

int GameScene::savedLevel(const eng::ValueMap& save) {
    return stored::readInteger(save, stored::kLevel);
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
    if (stored::readSetting(stored::kBetweenLevelsSaved) == 1) {
        kind = SavedGameKind::BetweenLevels;
    } else if (stored::readSetting(stored::kMidLevelSaved) == 1) {
        kind = SavedGameKind::MidLevel;
    }
    if (kind == SavedGameKind::None) {
        return {};
    }
    if (std::optional<eng::ValueMap> save = readSavedGame(kind)) {
        return {kind, std::move(*save)};
    }
    stored::writeSetting(stored::kBetweenLevelsSaved, 0);
    stored::writeSetting(stored::kMidLevelSaved, 0);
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
        {stored::kMoney.name, mScoreGame},
        {stored::kLevel.name, mIndexLevelGame},
        {stored::kSticks.name, mCountBombGame},
    };
    const eng::WriteResult written = eng::writePlistFile(savedGamePath(), save);
    if (!written) {
        logWriteFailure("the game between levels was not saved", savedGamePath(), written);
        return;
    }
    raiseFlag(stored::kBetweenLevelsSaved);
}

void GameScene::storeHighScore(int money) {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    if (money <= stored::readSetting(stored::kHighScore)) {
        return;
    }
    stored::writeSetting(stored::kHighScore, money);
    if (const eng::WriteResult written = settings.flush(); !written) {
        logWriteFailure("the high score was not stored", settings.getFilePath(), written);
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
        stored::writeTargetInPlay(save, i, target->isVisible() && target != taken);
    }
    save[stored::kMoney.name] = mScoreGame;
    save[stored::kLevel.name] = mIndexLevelGame;
    save[stored::kTimeLeft.name] = mTimeGame;
    save[stored::kSticks.name] = mCountBombGame;
    stored::writeBoosts(save, mBoosts);
    save[stored::kRopeSwinging.name] = mIsRotateRope ? 1 : 0;
    if (!mIsRotateRope) {
        save[stored::kRopeOut.name] = mIsMoveRope ? 1 : 0;
        if (mIsMoveRope) {
            save[stored::kRopeAngle.name] = mRotationRope;
            save[stored::kRopeScale.name] = mRope->getScaleY();
            save[stored::kRopeSin.name] = mSinRotationRope;
            save[stored::kRopeCos.name] = mCosRotationRope;
        }
        save[stored::kRopeBack.name] = mIsMoveBackRope ? 1 : 0;
        if (mIsMoveBackRope) {
            save[stored::kReelSpeed.name] = mVelocityMoveBackRope;
            save[stored::kCaughtTarget.name] =
                mTargetEate ? static_cast<int>(mArrTargetAll.getIndex(mTargetEate)) : -1;
        }
    }
    const eng::WriteResult written = eng::writePlistFile(savedGamePath(), save);
    if (!written) {
        logWriteFailure("the game was not saved", savedGamePath(), written);
        return written;
    }
    return raiseFlag(stored::kMidLevelSaved);
}

void GameScene::loadGame(const eng::ValueMap& save) {
    for (std::size_t i = 0; i < mArrTargetLive.size(); ++i) {
        if (!stored::readTargetInPlay(save, i)) {
            mArrTargetLive[i]->handleDisactive();
        }
    }
    mScoreGame = savedMoney(save);
    mIndexLevelGame = savedLevel(save);
    // A damaged file's time could end the level at once or never.
    mTimeGame = stored::readInteger(save, stored::kTimeLeft);
    mLabelTime->setString(std::to_string(mTimeGame));
    // The top bar has four places; a damaged file's negative count holds no stick.
    mCountBombGame = savedCountBomb(save);
    mBoosts = stored::readBoosts(save);
    if (stored::readFlag(save, stored::kRopeSwinging)) {
        mIsRotateRope = true;
    } else {
        mIsRotateRope = false;
        mIsMoveRope = stored::readFlag(save, stored::kRopeOut);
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
    mRotationRope = stored::readReal(save, stored::kRopeAngle);
    mRope->setScaleY(stored::readReal(save, stored::kRopeScale));
    mRope->setRotation(mRotationRope);
    placeHookAtRest(mRotationRope);
    mSinRotationRope = stored::readReal(save, stored::kRopeSin);
    mCosRotationRope = stored::readReal(save, stored::kRopeCos);
    if (!stored::readFlag(save, stored::kRopeBack)) {
        mIsMoveBackRope = false;
        if (mPlayerMiner) {
            mPlayerMiner->actionDig();
        }
        eng::AudioEngine::getInstance().playEffect(asset::sound::kDig, false, 1.0f, 0.0f, 1.0f);
        return;
    }
    mIdSoundPull =
        eng::AudioEngine::getInstance().playEffect(asset::sound::kReel, true, 1.0f, 0.0f, 1.0f);
    if (mPlayerMiner) {
        mPlayerMiner->actionPull();
    }
    mIsMoveBackRope = true;
    mVelocityMoveBackRope = stored::readReal(save, stored::kReelSpeed);
    // A damaged file may name no target, or one that had already left play: the claw then
    // comes back open and empty, as after a miss, rather than shut on nothing all level.
    const int caught = stored::readInteger(save, stored::kCaughtTarget);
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

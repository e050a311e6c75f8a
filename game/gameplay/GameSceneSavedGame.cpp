// The play scene's saved game: the between-levels save before the shop, the mid-level save
// of the pause dialog, and putting a mid-level save back over a freshly built level. The
// file is an XML property list; a missing or damaged file reads as all zeros.
#include "engine/AudioEngine.h"
#include "engine/FileUtils.h"
#include "engine/Plist.h"
#include "engine/UserDefault.h"
#include "gameplay/GameScene.h"
#include "gameplay/Hook.h"
#include "gameplay/PlayerMiner.h"
#include "targets/BaseTarget.h"
#include "targets/TntTarget.h"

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

eng::ValueMap readSave() {
    return eng::readPlistFile(GameScene::savedGamePath());
}

void setFlag(const char* key, int value) {
    eng::UserDefault& settings = eng::UserDefault::getInstance();
    settings.setIntegerForKey(key, value);
    settings.flush();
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

void GameScene::loadValueStatic() {
    const eng::ValueMap save = readSave();
    mIndexLevelGame = readInt(save, "KEY_LEVEL");
    mScoreGame = savedMoney(save);
    mCountBombGame = savedCountBomb(save);
}

// The flag goes up only once the file holds what it promises: a failed write keeps the old
// file (writes are atomic), and a flag pointing at it would resume the wrong game.
void GameScene::saveDataForShopScene() {
    const eng::ValueMap save = {
        {"KEY_SCORE", mScoreGame},
        {"KEY_LEVEL", mIndexLevelGame},
        {"KEY_COUNT_BOMB", mCountBombGame},
    };
    if (eng::writePlistFile(savedGamePath(), save)) {
        setFlag("IS_SAVE_SCENE_SHOP", 1);
    }
}

// A bag's stick or drink is held from the moment the bag reaches the top, while the stick
// flies or the drink shows: the bag is saved as taken, or the resumed game would offer it
// again. A catch worth money is paid only when its label lands, so it goes back unpaid.
void GameScene::saveGame() {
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
    if (eng::writePlistFile(savedGamePath(), save)) {
        setFlag("IS_SAVE_GAME", 1);
    }
}

void GameScene::loadGame() {
    const eng::ValueMap save = readSave();
    for (std::size_t i = 0; i < mArrTargetLive.size(); ++i) {
        if (readInt(save, kTargetKeyPrefix + std::to_string(i)) == 0) {
            mArrTargetLive[i]->handleDisactive();
        }
    }
    mScoreGame = savedMoney(save);
    mIndexLevelGame = readInt(save, "KEY_LEVEL");
    mTimeGame = readInt(save, "KEY_TIME");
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

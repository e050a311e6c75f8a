// The play scene's chain reaction of TNT barrels: GameScene::handleBombExplode. A caught
// barrel starts it; each barrel's blast, when its animation ends, posts BarrelBlastOver, on
// which the play scene's frame step calls it again for the next barrel it set off. A blast that
// reaches the target on the claw destroys it like the player's stick: it earns nothing and the claw
// comes home empty.
#include "engine/RefPtr.h"
#include "gameplay/GameScene.h"
#include "targets/TntTarget.h"

namespace {

// The first barrel of the live list that is due to explode, or null.
TntTarget* firstMarkedBarrel(const eng::RefVector<BaseTarget>& targets) {
    for (BaseTarget* target : targets) {
        if (target->getTypeTarget() != kTargetTnt) {
            continue;
        }
        auto* barrel = dynamic_cast<TntTarget*>(target);
        if (barrel && barrel->isBombExplode()) {
            return barrel;
        }
    }
    return nullptr;
}

} // namespace

void GameScene::handleBombExplode() {
    eng::RefPtr<TntTarget> barrel(firstMarkedBarrel(mArrTargetLive));
    if (!barrel) {
        return;
    }
    barrel->explodeBomb();
    mArrTargetLive.eraseObject(barrel.get());
    const eng::Vec2 blast = barrel->getPosition();
    // Each destroyed target shortens the list, so the scan starts over; barrels within reach
    // only get marked and stay, to go off in list order once this blast is over.
    for (std::size_t i = 0; i < mArrTargetLive.size();) {
        BaseTarget* target = mArrTargetLive[i];
        if (!target->isCollideExlodeBomb(blast, TntTarget::kReachExplode)) {
            ++i;
            continue;
        }
        if (target->getTypeTarget() == kTargetTnt) {
            if (auto* reached = dynamic_cast<TntTarget*>(target)) {
                reached->enableBombExplode();
            }
            ++i;
            continue;
        }
        if (target == mTargetEate) {
            // A catch being collected at the top has left the field; one on its way up is
            // blown off the claw, which comes home empty.
            if (mIsCollectTarget) {
                ++i;
                continue;
            }
            handleBombDestroyTarget();
            setSpeedHookMoveBackNoItem();
            mIsCanThrowBomb = false;
        } else {
            handleDestroyTarget(target);
        }
        i = 0;
    }
    // The barrel on the claw stays to be reeled in; any other vanishes as its blast begins.
    if (!barrel->isFirtBombExplode()) {
        barrel->handleDisactive();
    }
}

#include "automation/Invariants.h"

#include "gameplay/GameScene.h"
#include "targets/BaseTarget.h"

namespace {

// The caught target may have left the live list only as an exploded barrel: the chain takes
// a barrel off the list as it goes off, while the claw still carries it up.
std::string brokenCaught(const GameScene& play) {
    const BaseTarget* caught = play.getTargetEate();
    if (!caught) {
        return {};
    }
    if (!play.getArrTargetAll().contains(caught)) {
        return "caught target not among the level's targets";
    }
    if (!play.getArrTargetLive().contains(caught) && caught->getTypeTarget() != kTargetTnt) {
        return "caught target not live";
    }
    return {};
}

std::string brokenPlay(const GameScene& play) {
    if (play.isRotateRope() == play.isMoveRope()) {
        return play.isRotateRope() ? "rope both swinging and out" : "rope neither swinging nor out";
    }
    if (play.isMoveBackRope() && !play.isMoveRope()) {
        return "rope reeling back while not out";
    }
    if (play.isRotateIncrease() == play.isRotateDecrease()) {
        return "swing both or neither increasing and decreasing";
    }
    std::string caught = brokenCaught(play);
    if (!caught.empty()) {
        return caught;
    }
    for (const BaseTarget* target : play.getArrTargetLive()) {
        if (!target->isVisible()) {
            return "live target " + std::to_string(play.getArrTargetAll().getIndex(target)) +
                   " hidden";
        }
    }
    return {};
}

} // namespace

std::string firstBrokenInvariant() {
    if (GameScene::mScoreGame < 0) {
        return "money below 0";
    }
    if (GameScene::mCountBombGame < 0 || GameScene::mCountBombGame > 4) {
        return "dynamite outside 0 to 4";
    }
    const GameScene* play = GameScene::running();
    return play ? brokenPlay(*play) : std::string();
}

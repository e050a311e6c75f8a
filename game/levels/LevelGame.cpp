/*
 * Turns a level number into a node full of targets. create() builds the node, initLevelGame()
 * picks the layout, and place() sends each placement to the init method for its operation. Each
 * target made passes through addTarget(), so child order and list order both follow the layout.
 * The goal table is separate and is read without building a node.
 */
#include "levels/LevelGame.h"

#include "targets/MouseDiamond.h"
#include "targets/MouseNormal.h"
#include "targets/TntTarget.h"
#include "targets/TotalTarget.h"

namespace {

// The money goal of each level, level 1 first.
constexpr int kGoalMoney[LevelGame::kCountLevel] = {
    650,    1195,   2010,   3095,   4450,   6075,   7970,   10135,  12570,  15275,  17980,  20685,
    23390,  26095,  28800,  31505,  34210,  38000,  42420,  46720,  52020,  56900,  61110,  66260,
    70040,  74250,  78860,  84460,  90270,  95570,  99070,  102050, 105450, 108050, 111550, 115550,
    118650, 121950, 125450, 129050, 132550, 135556, 138156, 142158, 148056,
};

// Only a view is kept, shared by every LevelGame. Passing an empty span to setLayoutForTesting()
// brings back the levels' own layouts.
std::span<const Placement> gLayoutForTesting;

} // namespace

void LevelGame::setLayoutForTesting(std::span<const Placement> layout) {
    gLayoutForTesting = layout;
}

LevelGame* LevelGame::create(int level) {
    LevelGame* node = eng::makeAutoreleased<LevelGame>();
    node->init();
    node->initLevelGame(level);
    return node;
}

int LevelGame::getGoalMoneyWithLevel(int level) {
    // The table starts at level 1: level 1 gives 650, level 45 gives 148056, and 0 or 46 is
    // refused before the table is read.
    return level >= 1 && level <= kCountLevel ? kGoalMoney[level - 1] : 0;
}

void LevelGame::initLevelGame(int level) {
    const bool inRange = level >= 1 && level <= kCountLevel;
    // The range test keeps an out-of-range level empty even while a test layout is set.
    const std::span<const Placement> layout =
        inRange && !gLayoutForTesting.empty() ? gLayoutForTesting : levelLayout(level);
    for (const Placement& placement : layout) {
        place(placement);
    }
}

void LevelGame::place(const Placement& placement) {
    const eng::Vec2 at(static_cast<float>(placement.x), static_cast<float>(placement.y));
    const eng::Vec2 to(static_cast<float>(placement.toX), static_cast<float>(placement.toY));
    // A mouse from x 1005 to 534 gets -1, one from 260 to 700 gets 1. Still targets and barrels
    // ignore the value.
    const int facing = placement.toX > placement.x ? 1 : -1;
    switch (placement.operation) {
    case Placement::Still:
        initTarget(placement.kind, at);
        break;
    case Placement::Tnt:
        initTntTarget(at);
        break;
    case Placement::Mouse:
        initMouseNormal(at, to, facing);
        break;
    case Placement::MouseDiamond:
        initMouseDiamond(at, to, facing);
        break;
    }
}

void LevelGame::addTarget(BaseTarget* target) {
    addChild(target);
    mArrTarget.pushBack(target);
}

void LevelGame::initTarget(typeTarget kind, eng::Vec2 position) {
    TotalTarget* target = TotalTarget::create(kind);
    target->setPosition(position);
    addTarget(target);
}

void LevelGame::initTntTarget(eng::Vec2 position) {
    TntTarget* barrel = TntTarget::create();
    if (!barrel) {
        return;
    }
    barrel->setPosition(position);
    addTarget(barrel);
}

void LevelGame::initMouseNormal(eng::Vec2 start, eng::Vec2 end, int facing) {
    MouseNormal* mouse = MouseNormal::create(kTargetMouse, start, end);
    mouse->setIndexScale(facing);
    addTarget(mouse);
}

void LevelGame::initMouseDiamond(eng::Vec2 start, eng::Vec2 end, int facing) {
    MouseDiamond* mouse = MouseDiamond::create(kTargetMouseDiamond, start, end);
    mouse->setIndexScale(facing);
    addTarget(mouse);
}

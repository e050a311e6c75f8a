// MouseNormal: the plain mouse (kind 7, worth 2), walking back and forth between two points.
// Made by the level catalogue.
#pragma once

#include "app/AssetNames.h"
#include "targets/WalkingMouse.h"

class MouseNormal : public WalkingMouse {
public:
    // A mouse placed at `start`, walking to `end` and back; `kind` is kTargetMouse as the
    // level gives it.
    static MouseNormal* create(typeTarget kind, eng::Vec2 start, eng::Vec2 end);
    MouseNormal() : WalkingMouse(asset::frame::kMouseWalk) {}
    const char* typeName() const override { return "MouseNormal"; }
};

// MouseDiamond: the mouse carrying a diamond (kind 8, worth 602, 902 with diamond polish), walking
// back and forth between two points. Made by the level catalogue.
#pragma once

#include "app/AssetNames.h"
#include "targets/WalkingMouse.h"

class MouseDiamond : public WalkingMouse {
public:
    // A mouse placed at `start`, walking to `end` and back; `kind` is kTargetMouseDiamond as the
    // level gives it.
    static MouseDiamond* create(typeTarget kind, eng::Vec2 start, eng::Vec2 end);
    MouseDiamond() : WalkingMouse(asset::frame::kGemMouseWalk) {}
    const char* typeName() const override { return "MouseDiamond"; }
};

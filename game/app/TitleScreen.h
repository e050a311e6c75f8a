// TitleScreen: the first screen while the main menu is being built: the menu picture and
// the version. Taps and the Back key do nothing here.
#pragma once

#include "engine/Layer.h"

class TitleScreen : public eng::Layer {
public:
    static TitleScreen* create();
    static eng::Scene* scene();
    const char* typeName() const override { return "TitleScreen"; }
    bool initScene();
};

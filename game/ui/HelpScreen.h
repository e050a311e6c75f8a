// HelpScreen: the list of the desktop controls, laid over whatever screen runs when F1 is
// released (see DesktopControls, which pauses the mine first). It dims the screen and takes every
// touch ahead of the dialogs; any key (DesktopControls) or tap closes it, and nothing else happens
// for that key or tap. It goes away with its scene.
#pragma once

#include "engine/EventListener.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <array>
#include <cstdint>

namespace eng {
class Scene;
}

class HelpScreen : public eng::Node {
public:
    static constexpr int kTagHelpScreen = 7302;
    // Ahead of the dialogs' buttons (-2000).
    static constexpr std::int32_t kPriorityBlocker = -5000;
    // One line per control, as shown.
    static const std::array<const char*, 12> kLines;

    // Lays a new help screen over `scene` (which must not show one already).
    static HelpScreen* show(eng::Scene* scene);
    // The help screen over `scene`, if one shows.
    static HelpScreen* find(eng::Scene* scene);

    HelpScreen();
    const char* typeName() const override { return "HelpScreen"; }
    void close();

    void onEnter() override;
    void onExit() override;

protected:
    ~HelpScreen() override;

private:
    void removeListener();

    eng::RefPtr<eng::EventListenerTouchOneByOne> mListener;
};

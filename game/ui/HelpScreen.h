// HelpScreen: the list of the desktop controls, laid over whatever screen runs when F1 is
// released (see DesktopControls, which pauses the mine first): a panel of the dialogs' wood,
// its frame as thick as theirs, with a title and one row per control, its keys drawn as key
// caps (RoundedBox nodes holding the key's name) before what they do. It dims the screen and
// takes every touch ahead of the dialogs; any key (DesktopControls) or tap closes it, and
// nothing else happens for that key or tap. It goes away with its scene.
#pragma once

#include "engine/EventListener.h"
#include "engine/ListenerRegistration.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <span>

namespace eng {
class Scale9Sprite;
class Scene;
} // namespace eng

class HelpScreen : public eng::Node {
public:
    static constexpr int kTagHelpScreen = 7302;
    // Ahead of the dialogs' buttons (-2000).
    static constexpr std::int32_t kPriorityBlocker = -5000;

    // A line of the list: its keys as written, each word in brackets drawn as a key cap
    // ("[Space] or [Down]"), and what they do. A line with nothing to do is a heading: after
    // "Gamepad" the caps name the gamepad's buttons. The lines say in words what the game's
    // controls table (ui/Controls) holds, with the window's own keys beside them.
    struct Row {
        const char* keys;
        const char* what;
    };
    static std::span<const Row> rows();

    // Lays a new help screen over `scene` (which must not show one already).
    static HelpScreen* show(eng::Scene* scene);
    // The help screen over `scene`, if one shows.
    static HelpScreen* find(eng::Scene* scene);

    HelpScreen();
    const char* typeName() const override { return "HelpScreen"; }
    void close();
    // The panel the controls are listed on.
    eng::Scale9Sprite* getPanel() const { return mPanel; }

    void onEnter() override;
    void onExit() override;

protected:
    ~HelpScreen() override;

private:
    void addRows();

    eng::ListenerRegistration mListener{this};
    eng::Scale9Sprite* mPanel = nullptr;
};

// FocusRing: how the keyboard and the gamepad reach the buttons of menus and dialogs. The
// running scene's focus targets are listed in reading order (rows top to bottom, each row
// left to right, as laid out once every container has grown in): the buttons of the open
// dialog when one is open, else the screen's buttons, and in the shop the goods on the
// desk as well. The play field with no dialog open has none: there the arrow keys play
// (see GameScene).
//
// The ring is a gold band with a dark rim drawn to the focused face's shape (see ringShape);
// the first focus key adds it to the running scene (tag kTagFocusRing); it follows its target every
// frame and goes away with its scene. The focus keys (Controls) move it on or back, wrapping,
// or press the target the way a tap on it does, through the button's own callback and gating
// (or the shop's tap step for a good). While no ring shows, the first focus key
// only shows it on the first target; when a dialog opens or closes, the ring goes to the first
// target of what is now in front, and a focus key in that same frame only shows it there. Used by
// DesktopControls.
#pragma once

#include "engine/EventListener.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>
#include <vector>

namespace eng {
class Scene;
} // namespace eng
class RoundedBox;

struct FocusTarget {
    eng::Node* node;             // the button, or the good's sprite
    eng::Rect bounds;            // where a tap would hit it, in design points
    eng::Rect face;              // what is drawn of it, in design points
    float cornerRadius;          // of the face's outline
    std::function<void()> press; // what a tap on it does
};

// The targets and what they belong to: the open dialog, else the scene (only compared).
struct FocusList {
    const void* context = nullptr;
    std::vector<FocusTarget> targets;
};

// The focus targets of `scene` in reading order (none for a null scene).
std::vector<FocusTarget> focusTargets(eng::Scene* scene);

class FocusRing : public eng::Node {
public:
    static constexpr int kTagFocusRing = 7301;
    // Above every screen, dialog and caught target.
    static constexpr float kGlobalZOrder = 90;

    // The ring of `scene`, if a focus key has shown one there.
    static FocusRing* find(eng::Scene* scene);
    // Handles a focus key (a FocusTargets control, see Controls) on the running scene; false,
    // and nothing happens, for any other key or when the scene has no focus target.
    static bool handleKey(eng::KeyCode key);

    // The ring drawn around a target: a band of kThickness, kMargin outside its face, with a
    // rim of kRim on either side; its outer box and that box's corner radius, which follows
    // the face's (round around a round face, a pill around a pill).
    static constexpr float kMargin = 4;
    static constexpr float kThickness = 5;
    static constexpr float kRim = 1.5f;
    struct RingShape {
        eng::Rect box;
        float cornerRadius;
    };
    static RingShape ringShape(const FocusTarget& target);

    FocusRing();
    const char* typeName() const override { return "FocusRing"; }

    // The focused target's node (null when none is focused).
    eng::Node* getTarget() const { return mTarget.get(); }
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

private:
    // Keeps the focus on the same target when it is still listed (else on the target now at
    // its place), and back on the first when a dialog opened or closed meanwhile.
    int refocus(const FocusList& list);
    void focus(const std::vector<FocusTarget>& targets, int index);
    void outline(const FocusTarget& target);

    eng::RefPtr<eng::Node> mTarget;
    // The open dialog, else the scene: only compared, never followed (the scene owns the
    // ring).
    const void* mContext = nullptr;
    int mIndex = 0;
    RoundedBox* mRim = nullptr;
    RoundedBox* mBand = nullptr;
};

// HostPanel: a small dialog in the game's style that the desktop and the browser lay over the
// running screen where a phone app would answer a request itself (its leaderboard, its store
// page): a title, a few lines, Close and at most one action button. It dims what is under it
// and takes every touch ahead of the game's dialogs (the help screen stays ahead of it);
// Close, Back or the action's button close it. It goes away with its scene. Shown by
// HostAnswers; the focus ring, the controls and the driver's `state` see it as the open dialog.
#pragma once

#include "engine/EventListener.h"
#include "engine/ListenerRegistration.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {
class Scene;
}

struct HostPanelDef {
    // What the driver's `state` reports as the open dialog, e.g. "best_scores".
    std::string name;
    std::string title;
    // One label per line, centred; at most kMaxLines.
    std::vector<std::string> lines;
    // A button beside Close when not empty; the panel closes after `action` runs.
    std::string actionCaption;
    std::function<void()> action;
};

class HostPanel : public eng::Node {
public:
    static constexpr int kTagHostPanel = 7303;
    static constexpr std::size_t kMaxLines = 11;
    // Ahead of the dialogs' buttons (-2000), behind the help screen (-5000).
    static constexpr std::int32_t kPriorityBlocker = -3000;
    static constexpr std::int32_t kPriorityButtons = -3100;

    // Lays a panel over `scene`, replacing one already there.
    static HostPanel* show(eng::Scene* scene, HostPanelDef def);
    // The panel over `scene`, if one shows.
    static HostPanel* find(const eng::Scene* scene);

    explicit HostPanel(HostPanelDef def);
    const char* typeName() const override { return "HostPanel"; }
    const std::string& getName() const { return mName; }
    void close();

    void onEnter() override;
    void onExit() override;

protected:
    ~HostPanel() override;

private:
    void addButton(const std::string& caption, float x, float y, std::function<void()> press);

    std::string mName;
    eng::ListenerRegistration mListener{this};
};

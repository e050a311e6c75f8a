// AutomationReport: the JSON replies of the automation driver that describe the game: the
// `state` line (what screen, the game-wide values, the visible texts) and the `tree` line
// (the running scene graph). Read-only views of the engine's scene and the game's values.
#pragma once

#include <string>

namespace eng {
class Node;
class Scene;
} // namespace eng

// The screen name of a scene ("menu", "play", ...), or empty when it is none of the game's.
std::string screenNameOf(const eng::Scene* scene);

std::string stateJson();
std::string treeJson(eng::Node* root);

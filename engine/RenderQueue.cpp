/*
 * Stores draw requests as records and replays them on a backend in one sorted pass. The add
 * methods stamp the current mGlobalZOrder on each record, so it must be set before them.
 */
#include "engine/RenderQueue.h"

#include <algorithm>

namespace eng {

void RenderQueue::addTexture(const Texture2D& texture, const Quad& texCorners, const Quad& corners,
                             Color4B tint) {
    // Only the texture's address is kept, so the texture must live until flush(); text and style
    // are copied.
    mCommands.push_back(
        {Kind::Texture, mGlobalZOrder, &texture, texCorners, corners, tint, {}, {}});
}

void RenderQueue::addSolid(const Quad& corners, Color4B color) {
    mCommands.push_back({Kind::Solid, mGlobalZOrder, nullptr, {}, corners, color, {}, {}});
}

void RenderQueue::addText(const TextStyle& style, const std::string& text, const Quad& corners,
                          Color4B tint) {
    mCommands.push_back({Kind::Text, mGlobalZOrder, nullptr, {}, corners, tint, style, text});
}

void RenderQueue::flush(RenderBackend& backend) {
    // Commands queued with z 0, 1, 0 are drawn first, third, second, so the one with z 1 ends up
    // on top.
    std::stable_sort(mCommands.begin(), mCommands.end(),
                     [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    for (const Command& command : mCommands) {
        switch (command.kind) {
        case Kind::Texture:
            backend.drawTexture(*command.texture, command.texCorners, command.corners,
                                command.color);
            break;
        case Kind::Solid:
            backend.drawSolid(command.corners, command.color);
            break;
        case Kind::Text:
            backend.drawText(command.style, command.text, command.corners, command.color);
            break;
        }
    }
    mCommands.clear();
}

} // namespace eng

// RenderQueue: what one frame draws, collected by Node::visit in tree order and handed to
// the backend sorted by global z order (stable: tree order within one global z order).
#pragma once

#include "engine/RenderBackend.h"
#include "engine/Texture2D.h"

#include <string>
#include <vector>

namespace eng {

class RenderQueue {
public:
    // The global z order of the commands queued next (set by Node::visit).
    void setGlobalZOrder(float z) { mGlobalZOrder = z; }

    void addTexture(const Texture2D& texture, const Quad& texCorners, const Quad& corners,
                    Color4B tint);
    void addSolid(const Quad& corners, Color4B color);
    void addText(const TextStyle& style, const std::string& text, const Quad& corners,
                 Color4B tint);

    // Draws everything queued, then empties the queue.
    void flush(RenderBackend& backend);
    std::size_t size() const { return mCommands.size(); }

private:
    enum class Kind { Texture, Solid, Text };
    struct Command {
        Kind kind;
        float globalZ;
        const Texture2D* texture;
        Quad texCorners;
        Quad corners;
        Color4B color;
        TextStyle style;
        std::string text;
    };

    float mGlobalZOrder = 0;
    std::vector<Command> mCommands;
};

} // namespace eng

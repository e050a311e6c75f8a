// A render backend that keeps every textured quad of the frames drawn into it, as an upright
// source rectangle and screen rectangle, for the tests that check what a node draws
// (engine/NineSlice, the game's buttons) without a window or pixels.
#pragma once

#include "engine/RenderBackend.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test {

struct DrawnPiece {
    std::string texture; // the texture's key
    eng::Rect source;    // texture pixels, origin top-left
    eng::Rect screen;    // design points, origin bottom-left
    eng::Color4B tint;
    // The picture's top-left pixel lands on the screen's upper-left corner: not turned or
    // mirrored.
    bool upright;
};

inline eng::Rect boundsOf(const eng::Quad& quad) {
    const auto [minX, maxX] = std::minmax({quad[0].x, quad[1].x, quad[2].x, quad[3].x});
    const auto [minY, maxY] = std::minmax({quad[0].y, quad[1].y, quad[2].y, quad[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

class RecordingBackend : public eng::RenderBackend {
public:
    void beginFrame(eng::Size) override { mPieces.clear(); }
    void drawTexture(const eng::Texture2D& texture, const eng::Quad& texCorners,
                     const eng::Quad& corners, eng::Color4B tint) override {
        const eng::Rect source = boundsOf(texCorners);
        const eng::Rect screen = boundsOf(corners);
        const bool upright = texCorners[3] == source.origin &&
                             texCorners[1] == eng::Vec2(source.getMaxX(), source.getMaxY()) &&
                             corners[3] == eng::Vec2(screen.getMinX(), screen.getMaxY()) &&
                             corners[1] == eng::Vec2(screen.getMaxX(), screen.getMinY());
        mPieces.push_back({texture.getKey(), source, screen, tint, upright});
    }
    void drawSolid(const eng::Quad&, eng::Color4B) override {}
    void drawText(const eng::TextStyle&, const std::string&, const eng::Quad&,
                  eng::Color4B) override {}
    void endFrame() override {}

    // The textured pieces of the last frame, in drawing order.
    const std::vector<DrawnPiece>& pieces() const { return mPieces; }

private:
    std::vector<DrawnPiece> mPieces;
};

} // namespace test

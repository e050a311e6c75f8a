// RoundedBox: a rounded rectangle drawn with solid quads, filled or as a band of a given
// thickness along its edge. Its content size is the outer box; a corner radius of half the
// shorter side makes a circle or a pill. Used by the focus ring and the key caps of the
// help screen.
#pragma once

#include "engine/Node.h"

#include <vector>

class RoundedBox : public eng::Node {
public:
    struct Look {
        eng::Size size = {};    // the outer box, in points
        float cornerRadius = 0; // of the outer edge, clamped to half the shorter side
        float thickness = 0;    // of the band along the edge; 0 fills the box
        eng::Color4B color = {255, 255, 255, 255};
    };

    static RoundedBox* create(const Look& look);
    explicit RoundedBox(const Look& look);
    const char* typeName() const override { return "RoundedBox"; }

    void setLook(const Look& look);
    const Look& getLook() const { return mLook; }

protected:
    void draw(eng::RenderQueue& queue, const eng::AffineTransform& toWorld,
              std::uint8_t opacity) override;

private:
    // The look's corner radius, clamped to half the shorter side.
    float cornerRadius() const;
    // The outline inset by `inset`, counter-clockwise from the lower-left corner's arc.
    std::vector<eng::Vec2> outline(float inset) const;

    Look mLook;
};

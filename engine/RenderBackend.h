// RenderBackend: the narrow drawing interface a platform backend implements (the SDL one
// in engine/sdl, the browser's canvas one in engine/web). The engine hands it textured
// quads, solid quads and text quads in design points (origin bottom-left, y up); the
// backend maps the design area onto its screen and owns every GPU resource.
//
// TextMeasurer: how big a piece of text is, so labels know their real content size even
// without a window (the headless game uses the same fonts).
#pragma once

#include "engine/Geometry.h"

#include <array>
#include <string>

namespace eng {

class Texture2D;

enum class TextHAlignment { Left, Center, Right };

struct TextStyle {
    std::string fontFile; // full path of a TrueType/OpenType font
    float fontSize = 12;  // points
    float wrapWidth = 0;  // points; 0: one line per '\n'
    TextHAlignment alignment = TextHAlignment::Left;
    // A rim of `outlineWidth` points around every glyph in `outlineColor`, drawn under the
    // text and outside its measured box (the box, and so the layout, stay as without it);
    // 0 for none. The outline takes the text's opacity.
    float outlineWidth = 0;
    Color3B outlineColor{0, 0, 0};
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

// Corners in the order lower-left, lower-right, upper-right, upper-left.
using Quad = std::array<Vec2, 4>;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // Called once per drawn frame, before any draw call, with the design area's size.
    virtual void beginFrame(Size designSize) = 0;
    // `texCorners` are texture pixel coordinates (origin top-left) matching `corners`.
    virtual void drawTexture(const Texture2D& texture, const Quad& texCorners, const Quad& corners,
                             Color4B tint) = 0;
    virtual void drawSolid(const Quad& corners, Color4B color) = 0;
    // Draws `text` laid out as `style` says, stretched onto `corners` (the measured box),
    // its outline (if any) first and around that box.
    virtual void drawText(const TextStyle& style, const std::string& text, const Quad& corners,
                          Color4B tint) = 0;
    virtual void endFrame() = 0;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The size in points of `text` laid out as `style` says; zero for a font that cannot be
    // loaded.
    virtual Size measure(const TextStyle& style, const std::string& text) = 0;
};

} // namespace eng

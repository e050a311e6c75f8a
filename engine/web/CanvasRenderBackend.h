// CanvasRenderBackend: the browser's drawing, a RenderBackend over the page's canvas 2D
// context (the canvas with id "canvas", 960 × 640 pixels, one per design point; the page's
// style stretches it over the window). Pictures are decoded by the browser from the asset
// files' bytes the first time they are drawn, and texts are drawn with the font file loaded
// as a web font; both load asynchronously, so a quad whose picture or font is not ready yet
// is skipped for that frame. A textured quad's tint multiplies its picture's colour as on the
// desktop; white costs nothing, another colour a tinted copy of the drawn region, made once
// and kept for the next frames (the 256 newest, 64 MB at most).
//
// CanvasTextMeasurer: the sizes of texts as the same canvas lays them out (lines of
// 1.25 × the font size, greedy word wrap at the wrap width).
//
// Main thread only; the canvas must exist before the first frame.
#pragma once

#include "engine/RenderBackend.h"

namespace eng {

class CanvasRenderBackend final : public RenderBackend {
public:
    void beginFrame(Size designSize) override;
    void drawTexture(const Texture2D& texture, const Quad& texCorners, const Quad& corners,
                     Color4B tint) override;
    void drawSolid(const Quad& corners, Color4B color) override;
    void drawText(const TextStyle& style, const std::string& text, const Quad& corners,
                  Color4B tint) override;
    void endFrame() override;

private:
    Size mDesignSize;
};

class CanvasTextMeasurer final : public TextMeasurer {
public:
    Size measure(const TextStyle& style, const std::string& text) override;
};

} // namespace eng

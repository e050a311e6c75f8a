// Implements eng::RenderBackend, every call (outlines included), and eng::TextMeasurer
// (CanvasTextMeasurer).
// Lacks: pictures are decoded asynchronously, so a quad whose picture is not ready is skipped for
// that frame; no screenshots; no kept proportions (the page stretches the canvas).
//
// CanvasRenderBackend: the browser's drawing, a RenderBackend over the page's canvas 2D
// context (the canvas with id "canvas", 960 × 640 pixels, one per design point; the page's
// style stretches it over the window). Pictures are decoded by the browser from the asset
// files' bytes the first time they are drawn, asynchronously, so a quad whose picture is not
// ready yet is skipped for that frame. Texts are drawn with their font file as a web font,
// loaded by loadCanvasFonts before the game starts (a font not loaded then is the browser's
// sans-serif, in the measure and the drawing alike). A textured quad's tint multiplies its
// picture's colour as on the desktop; white costs nothing, another colour a tinted copy of the
// drawn region, made once and kept for the next frames (the 256 newest, 64 MB at most).
//
// CanvasTextMeasurer: the sizes of texts as the same canvas lays them out (lines of
// the font's own ascent plus descent apart, greedy word wrap at the wrap width).
//
// Main thread only; the canvas must exist before the first frame.
#pragma once

#include "engine/RenderBackend.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

// Loads each of `fontFiles` (paths in the file system, as a label's TextStyle names them) as
// a web font, then calls `loaded` once from a later browser task, whether every font loaded
// or not (one that did not is named in the page's log). Call once, before the first label is
// made: a text measured before its font is there would be laid out in another font.
void loadCanvasFonts(const std::vector<std::string>& fontFiles, std::function<void()> loaded);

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

// Implements eng::GLView with a RenderBackend (its CanvasRenderBackend), and the factory that
// GLView::createWithRect uses.
// Lacks: GLView's ResolutionPolicy is not read: the page's style stretches the canvas.
//
// CanvasView: the browser's drawing surface, the page's canvas drawn by the
// CanvasRenderBackend it owns. installCanvasViewFactory() makes GLView::createWithRect hand
// out CanvasViews (runInBrowser does it before launching the game).
#pragma once

#include "engine/GLView.h"
#include "engine/web/CanvasRenderBackend.h"

namespace eng {

class CanvasView final : public GLView {
public:
    using GLView::GLView;

    // Null while drawing is off, so the frames then run without drawing.
    RenderBackend* getRenderBackend() override { return mDrawing ? &mBackend : nullptr; }
    // On by default; off for frames whose picture nobody will see (a fast-forward's).
    void setDrawing(bool drawing) { mDrawing = drawing; }
    // A position in the canvas's CSS pixels (origin top-left), as pointer events give it,
    // in design points.
    Vec2 toDesignPoint(double cssX, double cssY) const;

private:
    CanvasRenderBackend mBackend;
    bool mDrawing = true;
};

void installCanvasViewFactory();

} // namespace eng

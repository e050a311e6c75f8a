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

    RenderBackend* getRenderBackend() override { return &mBackend; }
    // A position in the canvas's CSS pixels (origin top-left), as pointer events give it,
    // in design points.
    Vec2 toDesignPoint(double cssX, double cssY) const;

private:
    CanvasRenderBackend mBackend;
};

void installCanvasViewFactory();

} // namespace eng

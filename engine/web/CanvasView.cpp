// CanvasView: the page stretches the canvas over the window (the exact-fit rule), so a
// pointer position maps to design points by the canvas's current CSS size alone.
#include "engine/web/CanvasView.h"

#include <emscripten/html5.h>

namespace eng {

Vec2 CanvasView::toDesignPoint(double cssX, double cssY) const {
    double cssWidth = 0;
    double cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    const Size design = getDesignResolutionSize();
    if (cssWidth <= 0 || cssHeight <= 0) {
        return {};
    }
    return {static_cast<float>(cssX / cssWidth * design.width),
            static_cast<float>((1.0 - cssY / cssHeight) * design.height)};
}

void installCanvasViewFactory() {
    GLView::setFactory([](const std::string& name, Rect frame, float zoom) -> GLView* {
        return makeAutoreleased<CanvasView>(name, frame, zoom);
    });
}

} // namespace eng
